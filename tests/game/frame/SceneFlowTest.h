#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/frame/IBGMPlayer.h"
#include "game/frame/UProjectMng.h"
#include "game/ui/UI_Manager.h"
#include "tests/support/EngineTest.h"

// Records the music requests the frame makes.
class RecordingBGM : public IBGMPlayer {
public:
    std::vector<eSOUND_BGM_TYPE> requests;
    void PlayBGM(eSOUND_BGM_TYPE type) override { requests.push_back(type); }
};

// Boots the real title scene (application manager and UI root) and steps 1/16 s frames.
class SceneFlowTest : public qv::test::EngineTest {
protected:
    static constexpr double kFrame = 0.0625;

    SceneFlowTest() {
        FBGMRoute::Set(&bgm);
        EXPECT_TRUE(engine.scenes().LoadScene("Title"));
        mng = UProjectMng::Inst();
        ui = UI_Manager::Inst();
    }
    ~SceneFlowTest() override { FBGMRoute::Clear(&bgm); }

    void Frame() { Step(kFrame); }
    // Steps until the fade is over (at most `limit` frames).
    void UntilFadeDone(int limit = 40) {
        for (int i = 0; i < limit && ui->GetFadeType() != UI_Manager::eFADE_TYPE::None; ++i) Frame();
        ASSERT_EQ(ui->GetFadeType(), UI_Manager::eFADE_TYPE::None);
    }
    void PressBack() {
        engine.input().QueueKey(qv::Key::Escape, true);
        Frame();
        engine.input().QueueKey(qv::Key::Escape, false);
        Frame();
    }
    std::string ActiveScene() { return engine.scenes().activeScene().name(); }

    RecordingBGM bgm;
    UProjectMng* mng = nullptr;
    UI_Manager* ui = nullptr;
};
