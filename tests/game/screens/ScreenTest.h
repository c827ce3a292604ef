#pragma once
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/screens/UIT_Main.h"
#include "game/ui/UIBP_MessageBox.h"
#include "tests/game/services/ServiceTest.h"

// The real title scene with its own save folder and title settings, and scripted sign-in services.
class ScreenTest : public ServiceTest {
protected:
    // Writes the title settings into the save folder and opens the title again, so they apply.
    void RestartTitle(const std::string& settingsJson) {
        std::ofstream(folder / FTitleSettings::FileName) << settingsJson;
        ASSERT_TRUE(engine.scenes().LoadScene("Title"));
        Frame();
        UntilFadeDone();
    }
    void RestartTitle() { RestartTitle("{}"); }

    // Steps frames until `done` holds, sleeping a little between them so worker threads get real
    // time; false after `limit` of real time.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    UIT_Main* Title() { return UIT_Main::Inst(); }
    bool TouchShown() { return Title() && Title()->Obj_RootTouch && Title()->Obj_RootTouch->activeInHierarchy(); }
    bool ChoiceShown() {
        return Title() && Title()->Obj_RootLogin_Platform && Title()->Obj_RootLogin_Platform->activeInHierarchy();
    }
    // The body of the newest open message box; empty when none is open.
    std::string BoxBody() {
        UIBP_MessageBox* box = dynamic_cast<UIBP_MessageBox*>(ui->GetPopupLast());
        return box && box->T_Body ? box->T_Body->text : "";
    }
    UIBP_MessageBox* Box() { return dynamic_cast<UIBP_MessageBox*>(ui->GetPopupLast()); }
    // Runs the frames of a scene change until the new scene is active and its fade is over.
    void UntilScene(const std::string& name) {
        for (int i = 0; i < 200 && (ActiveScene() != name || ui->GetFadeType() != UI_Manager::eFADE_TYPE::None); ++i)
            Frame();
        ASSERT_EQ(ActiveScene(), name);
    }
    FGlobalData& Settings() { return UGlobalData::Inst()->GetGlobalData(); }
    FAccountData& Account() { return UAccountData::Inst()->GetAccountData(); }
};
