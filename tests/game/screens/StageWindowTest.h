#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Random.h"
#include "game/frame/Constant.h"
#include "tests/support/GlTest.h"

namespace qv::test {

// A stage on a real window: a data folder of its own, a fixed seed, clean links and running time.
class StageWindowTest : public GlTest {
protected:
    explicit StageWindowTest(std::uint64_t seed) : seed_(seed) {}

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        static std::atomic<int> serial{0};
        folder = std::filesystem::temp_directory_path() /
                 ("qv_stage_window_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
        Random::Seed(seed_);
    }
    void TearDown() override {
        Constant::SetDataFolder({});
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;

private:
    std::uint64_t seed_;
};

}  // namespace qv::test
