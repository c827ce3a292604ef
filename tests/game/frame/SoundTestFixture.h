#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "game/account/UGlobalData.h"
#include "game/frame/Constant.h"
#include "game/frame/USoundManager.h"
#include "game/tables/UTableManager.h"
#include "tests/support/EngineTest.h"

// The sound manager of the shipped template over the shipped tables, with the device settings in a save
// folder of the test's own.
class SoundTest : public qv::test::EngineTest {
protected:
    // A frame length that sums to whole seconds without rounding, so a fade ends on an exact frame.
    static constexpr double Frame = 0.0625;

    SoundTest() {
        static std::atomic<int> serial{0};
        folder = std::filesystem::temp_directory_path() /
                 ("qv_sound_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
        qv::GameObject::Create("GlobalData")->AddComponent<UGlobalData>();
        qv::GameObject::Create("Tables")->AddComponent<UTableManager>();
    }
    ~SoundTest() override {
        Constant::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }

    USoundManager& Sound() {
        if (!manager) {
            qv::GameObject* go = qv::Resources::Instantiate("Common/Sound/Prefab/SoundManager");
            EXPECT_TRUE(go) << "the sound manager template does not load";
            manager = go->GetComponent<USoundManager>();
            EXPECT_EQ(USoundManager::Inst(), manager.get());
        }
        return *manager;
    }

    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds / Frame + 0.5), Frame); }

    std::filesystem::path folder;
    qv::Ref<USoundManager> manager;
};
