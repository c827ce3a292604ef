/*
 * A base for tests that run a stage on a real window. SetUp prepares the window first, then a
 * private data folder, the seeded random numbers, empty links and a time scale of 1; TearDown
 * undoes the shared parts. A derived test passes its seed to the constructor and must call these
 * two methods if it overrides them.
 */
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Random.h"
#include "game/actors/FActorLinks.h"
#include "game/actors/FCharacterLinks.h"
#include "game/actors/FCombatLinks.h"
#include "game/frame/Constant.h"
#include "game/frame/UProjectMng.h"
#include "game/stage/FStageLinks.h"
#include "tests/support/GlTest.h"

namespace qv::test {

// A stage on a real window: a data folder of its own, a fixed seed, clean links and running time.
class StageWindowTest : public GlTest {
protected:
    explicit StageWindowTest(std::uint64_t seed) : seed_(seed) {}

    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp does not end this function, so it has to return by itself.
        if (IsSkipped()) return;
        static std::atomic<int> serial{0};
        folder = std::filesystem::temp_directory_path() /
                 ("qv_stage_window_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
        Random::Seed(seed_);
        ResetLinks();
        UProjectMng::TimeScale_Scene = UProjectMng::TimeScale_UI = UProjectMng::TimeScale_Event =
            UProjectMng::TimeScale_Platform_FB = 1;
        UProjectMng::CalcTimeScale();
    }
    void TearDown() override {
        ResetLinks();
        UProjectMng::TimeScale_UI = 1;
        UProjectMng::CalcTimeScale();
        Constant::SetDataFolder({});
        // The path is still empty when SetUp was skipped.
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;

private:
    static void ResetLinks() {
        FActorLinks::Reset();
        FCharacterLinks::Reset();
        FCombatLinks::Reset();
        FStageLinks::Reset();
    }
    std::uint64_t seed_;
};

}  // namespace qv::test
