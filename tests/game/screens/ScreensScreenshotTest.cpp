#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <unistd.h>

#include "engine/core/Input.h"
#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/frame/Constant.h"
#include "game/frame/UProjectMng.h"
#include "game/screens/UICP_Tutorial.h"
#include "game/services/UICP_ServiceList.h"
#include "game/services/UPlatform.h"
#include "game/screens/UILP_CharacterSelect.h"
#include "game/screens/UILP_StageRandomBox.h"
#include "game/screens/UIL_Main_Overlay.h"
#include "game/screens/UIT_Main.h"
#include "game/screens/UITP_TermsAgree.h"
#include "game/tables/UTableManager.h"
#include "game/ui/UI_Manager.h"
#include "tests/game/screens/TextFit.h"
#include "tests/support/GlTest.h"

namespace {

// The title and the lobby on a real window, in each language.
class ScreensScreenshotTest : public qv::test::GlTest, public ::testing::WithParamInterface<eLANGUAGE> {
protected:
    ScreensScreenshotTest() {
        static std::atomic<int> serial{0};
        folder = std::filesystem::temp_directory_path() /
                 ("qv_screenshot_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        Constant::SetDataFolder(folder);
    }
    ~ScreensScreenshotTest() override {
        Constant::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }

    std::string Suffix() const { return GetParam() == eLANGUAGE::Korea ? "_ko.png" : "_en.png"; }

    static int BrightPixels(const qv::PixelImage& image, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const qv::Vec4 p = image.At(x, y);
                n += p.r > 0.85f && p.g > 0.85f && p.b > 0.85f;
            }
        return n;
    }
    static void ExpectColor(const qv::PixelImage& image, int x, int y, const char* hex, const char* what, float tolerance = 0.04f) {
        const qv::Vec4 p = image.At(x, y);
        const auto channel = [hex](int i) { return std::stoi(std::string(hex + 1 + 2 * i, 2), nullptr, 16) / 255.0f; };
        EXPECT_NEAR(p.r, channel(0), tolerance) << what;
        EXPECT_NEAR(p.g, channel(1), tolerance) << what;
        EXPECT_NEAR(p.b, channel(2), tolerance) << what;
    }

    // From the title into the lobby as a guest who has seen the first-run guide.
    void EnterLobby() {
        UGlobalData::Inst()->GetGlobalData().TermsAgree = true;
        UGlobalData::Inst()->GetGlobalData().EnableTutorial_Start = 1;
        UIT_Main::Inst()->OnLogin_Guest();
        for (int i = 0; i < 200 && (engine.scenes().activeScene().name() != "Lobby" ||
                                    UI_Manager::Inst()->GetFadeType() != UI_Manager::eFADE_TYPE::None);
             ++i)
            StepFrames(1, 1.0 / 30);
        ASSERT_EQ(engine.scenes().activeScene().name(), "Lobby");
    }
    // Lets the popups finish opening and keeps the picture; every text on screen must fit its box.
    void Shot(const std::string& name) {
        StepFrames(5, 1.0 / 15);
        Keep(Frame(), "tour_" + name + Suffix());
        for (const std::string& spill : TextsThatSpill()) ADD_FAILURE() << name << Suffix() << ": " << spill;
    }
    // The newest popup, as its type; fails the test when it is another one.
    template <class T>
    T* Top() {
        T* popup = dynamic_cast<T*>(UI_Manager::Inst()->GetPopupLast());
        EXPECT_NE(popup, nullptr) << typeid(T).name();
        return popup;
    }
    void CloseAll() {
        UI_Manager::Inst()->OnChangeScene();
        StepFrames(2, 1.0 / 60);
    }

    std::filesystem::path folder;
};

TEST_P(ScreensScreenshotTest, TitleAndLobby) {
    engine.options().language = GetParam() == eLANGUAGE::Korea ? "ko" : "en";
    ASSERT_TRUE(engine.scenes().LoadScene("Title"));
    StepFrames(40, 1.0 / 60);
    const qv::PixelImage title = Frame();
    ASSERT_EQ(title.width, 1280);
    ASSERT_EQ(title.height, 720);
    Keep(title, "title" + Suffix());
    EXPECT_GT(BrightPixels(title, 260, 180, 1020, 320), 8000) << "the game's name is written large";
    EXPECT_GT(BrightPixels(title, 330, 540, 950, 612), 300) << "the touch hint";
    const qv::Vec4 sky = title.At(20, 700);
    EXPECT_LT(sky.r + sky.g + sky.b, 0.8f) << "a night sky behind";
    EXPECT_GT(sky.b, sky.r) << "a night sky behind";

    // The first touch: the terms, then the sign-in choice.
    UIT_Main::Inst()->BeginLogin();
    StepFrames(30, 1.0 / 60);
    const qv::PixelImage terms = Frame();
    Keep(terms, "terms" + Suffix());
    ExpectColor(terms, 400, 100, "#2c3c60", "the terms' header");
    EXPECT_GT(BrightPixels(terms, 200, 180, 1080, 480), 1500) << "the terms are written";
    UGlobalData::Inst()->GetGlobalData().TermsAgree = true;
    UI_Manager::Inst()->OnChangeScene();
    UIT_Main::Inst()->BeginLogin();
    StepFrames(10, 1.0 / 60);
    const qv::PixelImage choice = Frame();
    Keep(choice, "signin" + Suffix());
    ExpectColor(choice, 150, 545, "#2f9e5a", "the game-service button", 0.08f);
    ExpectColor(choice, 840, 545, "#5a6478", "the guest button", 0.08f);

    // In the lobby with three planets open.
    UAccountData::Inst()->GetAccountData().MaxPlanetLevel = 3;
    UAccountData::Inst()->GetAccountData().CurPlanetLevel = 2;
    UAccountData::Inst()->SaveLocal();
    EnterLobby();
    if (HasFatalFailure()) return;
    StepFrames(20, 1.0 / 60);
    const qv::PixelImage lobby = Frame();
    Keep(lobby, "lobby" + Suffix());
    ExpectColor(lobby, 1200, 560, "#e8833a", "the start button");
    EXPECT_GT(BrightPixels(lobby, 900, 560, 1200, 640), 300) << "the start label";
    ExpectColor(lobby, 80, 140, "#15203a", "the character card", 0.06f);
    EXPECT_GT(BrightPixels(lobby, 620, 10, 1270, 80), 200) << "the currency bar's numbers";
    int model = 0;  // pixels of the card's view that are neither the card nor the pedestal
    for (int y = 150; y < 340; ++y)
        for (int x = 180; x < 380; ++x) {
            const qv::Vec4 p = lobby.At(x, y);
            model += std::abs(p.r - 0.082f) + std::abs(p.g - 0.125f) + std::abs(p.b - 0.227f) > 0.25f;
        }
    EXPECT_GT(model, 1500) << "the selected character stands in the card";
}

// Every popup of the title and the lobby, drawn; the pictures are kept for a look by a person.
TEST_P(ScreensScreenshotTest, EveryTitleAndLobbyPopup) {
    engine.options().language = GetParam() == eLANGUAGE::Korea ? "ko" : "en";
    engine.options().dev = true;  // the developer panel's button
    ASSERT_TRUE(engine.scenes().LoadScene("Title"));
    StepFrames(10, 1.0 / 60);
    UI_Manager* ui = UI_Manager::Inst();
    Shot("title");

    UIT_Main::Inst()->BeginLogin();
    StepFrames(1, 1.0 / 60);
    UITP_TermsAgree* terms = Top<UITP_TermsAgree>();
    ASSERT_NE(terms, nullptr);
    terms->OnAgree();
    Shot("terms_2");
    if (GetParam() == eLANGUAGE::English) {
        terms->OnAgree();
        Shot("terms_3");
    }
    terms->OnClose();
    Top<UIBP_MessageBox>();
    Shot("terms_notice");
    CloseAll();
    ui->OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_VerCheck", nullptr, nullptr);
    Shot("version_question");
    CloseAll();
    ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_InternetCheck", nullptr, nullptr);
    Shot("offline_notice");
    CloseAll();
    UGlobalData::Inst()->GetGlobalData().TermsAgree = true;
    UIT_Main::Inst()->BeginLogin();
    Shot("signin");

    EnterLobby();
    UAccountData* account = UAccountData::Inst();
    const auto common = [](const char* name) { return FUIPrefabPath{eUI_PREFAB_FORDER::Common, name}; };
    const auto lobby = [](const char* name) { return FUIPrefabPath{eUI_PREFAB_FORDER::Lobby, name}; };

    UICP_Tutorial* guide = ui->OpenPopup<UICP_Tutorial>(common("UICP_Tutorial_Start_01"));
    ASSERT_NE(guide, nullptr);
    for (int page = 1; page <= 3; ++page) {
        Shot("guide_start_" + std::to_string(page));
        if (page < 3) guide->OnNextDepth();
    }
    CloseAll();
    for (const char* name : {"UICP_Tutorial_StatUp_01", "UICP_Tutorial_StatUp_02", "UICP_Tutorial_StatUp_03"}) {
        if (std::string(name) != "UICP_Tutorial_StatUp_01") ui->OpenPopup(lobby("UILP_CharterSelect"));
        ui->OpenPopup(common(name));
        Top<UICP_Tutorial>();
        Shot(std::string("guide_") + name);
        CloseAll();
    }

    account->GetAccountData().Gold = 123456;
    account->GetCurrentCharacterData()->Level_StatHP = 3;
    UILP_CharacterSelect* select = ui->OpenPopup<UILP_CharacterSelect>(lobby("UILP_CharterSelect"));
    ASSERT_NE(select, nullptr);
    Shot("characters");
    for (auto* tip : {&select->TG_Info_HP, &select->TG_Info_CoolTime}) {
        (*tip)->OnPointerClick(qv::PointerEvent{});
        Shot(std::string("characters_tip_") + (tip == &select->TG_Info_HP ? "hp" : "skill"));
        (*tip)->OnPointerClick(qv::PointerEvent{});
    }
    select->OnLevelUp_HP();
    Top<UIBP_MessageBox>();
    Shot("characters_levelup");
    UI_Manager::Inst()->GetPopupLast()->OnClose();
    select->OnResetStat();
    Shot("characters_reset");
    UI_Manager::Inst()->GetPopupLast()->OnClose();
    select->OnNextCharacter();
    select->OnNextCharacter();
    Shot("characters_locked");
    select->OnCharacterSelect();
    Shot("characters_to_shop");
    CloseAll();

    for (auto category : {UIB_CashShop::eCATEGORY::Character, UIB_CashShop::eCATEGORY::Gold, UIB_CashShop::eCATEGORY::Cristal}) {
        ui->OnOpenCashShop(category, 0);
        Shot("shop_" + std::to_string(static_cast<int>(category)));
    }
    CloseAll();

    UILP_StageRandomBox* box = ui->OpenPopup<UILP_StageRandomBox>(lobby("UILP_StageRandomBox"));
    ASSERT_NE(box, nullptr);
    Shot("stagebox");
    box->OnAD();
    StepFrames(25, 1.0 / 10);
    Shot("stagebox_spun");
    CloseAll();

    ui->OpenPopup(lobby("UILP_AbillityManual"));
    Shot("manual");
    CloseAll();
    ui->OpenPopup(lobby("UIBP_Option"));
    Shot("options");
    ui->OpenPopup(lobby("UIBP_Opt_Coupon"));
    Shot("coupon");
    CloseAll();
    ui->OpenPopup(lobby("UIBP_Cheat"));
    Shot("cheat");
    CloseAll();

    // The game-service lists, as a player signed in to the game services sees them.
    UGlobalData::Inst()->GetGlobalData().LastPlatform = ePLATFORM::GPGS;
    UPlatform::Inst()->OnGPGS_Achievement_Show();
    StepFrames(10, 1.0 / 20);
    Top<UICP_ServiceList>();
    Shot("achievements");
    CloseAll();
    UPlatform::Inst()->OnGPGS_LeaderBoard_Show();
    StepFrames(10, 1.0 / 20);
    Top<UICP_ServiceList>();
    Shot("leaderboard");
    CloseAll();
    UGlobalData::Inst()->GetGlobalData().LastPlatform = ePLATFORM::Guest;

    ui->OnNotEnough_Play();
    Shot("energy_question");
    CloseAll();
    ui->OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_GameEnd_Sub", nullptr, nullptr);
    Shot("quit_question");
    CloseAll();
    ui->OpenMessageBox(eUI_MSG_BTN_TYPE::OkCancel, "T_Evaluation", nullptr, nullptr);
    Shot("review_question");
    CloseAll();
    account->GetAccountData().PresentBox_TimeBox_LastRewardUT = 0;
    StepFrames(2, 1.0 / 60);
    Shot("lobby_gift_ready");
    UIL_Main_Overlay* main = UIL_Main_Overlay::Inst();
    ASSERT_NE(main, nullptr);
    main->gameObject().transform().Find("PresentBox/Btn_TimeBox")->gameObject().GetComponent<qv::Button>()->Click();
    Top<UIBP_MessageBox>();
    Shot("gift_reward");
    CloseAll();
    Shot("lobby_gift_waiting");

    // The keyboard's highlight starts on the start button and walks up to the bonus gift (the
    // timed gift is not ready and cannot be pressed).
    for (qv::Key key : {qv::Key::Up, qv::Key::Up}) {
        engine.input().QueueKey(key, true);
        StepFrames(1, 1.0 / 60);
        engine.input().QueueKey(key, false);
        StepFrames(1, 1.0 / 60);
    }
    Shot("lobby_highlight");
    const qv::PixelImage lit = Frame();
    ExpectColor(lit, 1018, 300, "#ffd640", "the highlight's frame around the bonus gift", 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensScreenshotTest, ::testing::Values(eLANGUAGE::Korea, eLANGUAGE::English));

}  // namespace
