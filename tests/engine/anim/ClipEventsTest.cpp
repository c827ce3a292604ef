#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/anim/AnimTest.h"

namespace qv::test {
namespace {

struct EventCase {
    const char* name;
    float length;
    bool loop;
    float eventTime;
    float speed;
    double dt;
    int frames;
    int expected;
};

class ClipEventPasses : public AnimTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ClipEventPasses, FireOncePerPass) {
    const EventCase& c = GetParam();
    const std::string clip = R"({"length": )" + std::to_string(c.length) + R"(, "loop": )" +
                             (c.loop ? "true" : "false") + R"(, "events": [{"time": )" + std::to_string(c.eventTime) +
                             R"(, "method": "Ping"}]})";
    Animator* animator = MakeModel(OneState(clip));
    animator->speed = c.speed;
    StepFrames(c.frames, c.dt);
    EXPECT_EQ(probe->Count("Ping"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Anim, ClipEventPasses,
                         ::testing::Values(
                             // Two seconds of a one-second loop pass its event twice; at speed 3, six times.
                             EventCase{"LoopAtSpeed1", 1.0f, true, 0.51f, 1, 0.02, 100, 2},
                             EventCase{"LoopAtSpeed3", 1.0f, true, 0.51f, 3, 0.02, 100, 6},
                             // Frames of 0.3 s over a 0.2 s loop: a frame spans one or two passes, each one fires.
                             EventCase{"SeveralLoopsPerFrame", 0.2f, true, 0.1f, 1, 0.3, 4, 6},
                             // One long frame steps right over an event of a one-shot clip; it fires once, never again.
                             EventCase{"SkippedByLongFrame", 1.0f, false, 0.05f, 1, 0.3, 10, 1},
                             EventCase{"OneShotAtHighSpeed", 0.5f, false, 0.25f, 8, 0.02, 60, 1},
                             // An event at the start fires when the state begins and at every wrap.
                             EventCase{"AtStartOfLoop", 1.0f, true, 0.0f, 1, 0.02, 90, 2},
                             EventCase{"NotYetReached", 1.0f, false, 0.61f, 1, 0.02, 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTest, EventsCarryTheirTypedArgument) {
    MakeModel(OneState(R"({"length": 1, "events": [
        {"time": 0.10, "method": "OnAttack_Range", "int": 1001},
        {"time": 0.12, "method": "OnAttack_Close01", "float": 0.25},
        {"time": 0.14, "method": "Begin_ActiveGameObject", "string": "Body/Arm/Muzzle"},
        {"time": 0.16, "method": "OnEffect", "template": "InGame/Effect/Prefab/Hit"},
        {"time": 0.18, "method": "OnPlaySound3D", "audio": "Sound/Shot"}]})"));
    StepFrames(10);
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"OnAttack_Range:1001", "OnAttack_Close01:0.250000",
                                        "Begin_ActiveGameObject:Body/Arm/Muzzle", "OnEffect:InGame/Effect/Prefab/Hit",
                                        "OnPlaySound3D:Sound/Shot"}));
}

TEST_F(AnimTest, EventWithoutReceiverIsReportedOnce) {
    LogCapture log;
    MakeModel(OneState(R"({"length": 0.1, "loop": true, "events": [{"time": 0.05, "method": "Nobody"}]})"));
    StepFrames(20);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("\"Nobody\""));
}

TEST_F(AnimTest, EventsSeeThePoseOfTheirFrame) {
    MakeModel(OneState(R"({"length": 1, "curves": [{"path": "Body/Arm", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}],
        "events": [{"time": 0.49, "method": "Ping"}]})"));
    probe->watch = arm;
    StepFrames(25);
    ASSERT_EQ(probe->seenAtPing.size(), 1u);
    EXPECT_NEAR(probe->seenAtPing[0].y, 0.5f, 1e-4f);  // this frame's pose, not the previous 0.48
}

}  // namespace
}  // namespace qv::test
