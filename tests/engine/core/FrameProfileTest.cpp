/*
 * Checks that the engine's FrameProfile sums time per name while enabled and records nothing
 * otherwise. A component with a known cost and a system that counts its runs are put in the
 * engine, frames are stepped, and the sums are looked up by full type name, so moving or renaming
 * either class changes the strings below.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/FrameProfile.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// Busy for a known while in its update, so its share is recognisable.
class SlowUpdater : public Component {
public:
    // sleep_for waits at least the time given, so three frames sum to 0.006 s or more, and a busy
    // machine can only raise that.
    void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
};

class CountingSystem : public EngineSystem {
public:
    void OnAfterUpdate() override { ++runs; }
    int runs = 0;
};

using FrameProfileTest = EngineTest;

TEST_F(FrameProfileTest, RecordsNothingUntilEnabled) {
    GameObject::Create("Slow")->AddComponent<SlowUpdater>();
    // Asking for the system is enough to add it; the later call returns the same one with its
    // count.
    engine.GetSystem<CountingSystem>();
    StepFrames(2);
    EXPECT_TRUE(engine.profile().entries().empty());
    EXPECT_EQ(engine.profile().frames(), 0u);
    EXPECT_EQ(engine.GetSystem<CountingSystem>().runs, 2);  // the systems ran all the same
}

TEST_F(FrameProfileTest, SumsTimePerComponentTypeAndSystem) {
    GameObject::Create("Slow")->AddComponent<SlowUpdater>();
    engine.GetSystem<CountingSystem>();
    Step();  // the start
    // Enabled after the first step, so the frame that starts the components isn't among the 3
    // counted.
    engine.profile().SetEnabled(true);
    StepFrames(3);

    const FrameProfile& profile = engine.profile();
    EXPECT_EQ(profile.frames(), 3u);
    EXPECT_GE(profile.SecondsOf("qv::test::(anonymous namespace)::SlowUpdater"), 0.006);
    EXPECT_THAT(profile.entries(), testing::Contains(testing::Field(
                                       &FrameProfile::Entry::name, "qv::test::(anonymous namespace)::CountingSystem")));
    EXPECT_THAT(profile.entries(), testing::Contains(testing::Field(&FrameProfile::Entry::name, "routines")));
    EXPECT_EQ(profile.SecondsOf("no such thing"), 0);
}

TEST_F(FrameProfileTest, ResetClearsTheSumsAndTheFrameCount) {
    GameObject::Create("Slow")->AddComponent<SlowUpdater>();
    engine.profile().SetEnabled(true);
    StepFrames(2);
    engine.profile().Reset();
    EXPECT_EQ(engine.profile().frames(), 0u);
    // SecondsOf also gives 0 for a name without an entry, so this doesn't tell a zeroed sum from a
    // removed one.
    EXPECT_EQ(engine.profile().SecondsOf("qv::test::(anonymous namespace)::SlowUpdater"), 0);
    engine.profile().SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(engine.profile().SecondsOf("qv::test::(anonymous namespace)::SlowUpdater"), 0);
}

}  // namespace
}  // namespace qv::test
