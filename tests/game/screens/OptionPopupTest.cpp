/*
 * Covers the option popup and the coupon and developer panels reached from the lobby, with the
 * settings and account they write. Tests set the state, open the popup, work its widgets and then
 * read the result back from disk: SavedSettings for device settings, Saved for the account. The
 * developer panel depends on the engine's dev option, which has to be on before the option popup
 * opens and is switched off again by the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "game/account/UGlobalData.h"
#include "game/frame/USoundManager.h"
#include "game/screens/UIBP_Cheat.h"
#include "game/screens/UIBP_Opt_Coupon.h"
#include "game/screens/UIBP_Option.h"
#include "tests/game/screens/LobbyPopupTest.h"

namespace {

class OptionPopupTest : public LobbyPopupTest {
protected:
    // Runs even when an assertion ends a test early, so the dev option does not stay on for the
    // next one.
    ~OptionPopupTest() override { engine.options().dev = false; }
    FGlobalData& Settings() { return UGlobalData::Inst()->GetGlobalData(); }
    // The device settings as saved on disk.
    FGlobalData SavedSettings() {
        // Dropping the cached settings makes the next access load them again. A reference taken
        // from Settings() earlier must not be used after this, which is why the result is returned
        // as a copy.
        UGlobalData::Inst()->GlobalData.reset();
        return UGlobalData::Inst()->GetGlobalData();
    }
};

TEST_F(OptionPopupTest, VolumesSkillSideAndFrameQualityAreSavedAtOnce) {
    UIBP_Option* option = Open<UIBP_Option>("UIBP_Option");
    ASSERT_NE(option, nullptr);
    option->Sld_BGMVolume->SetValue(0.25f);
    option->Sld_SoundVolume->SetValue(0.75f);
    Child(option, "Panel/Row_Skillbutton/Group/Left")->GetComponent<qv::Toggle>()->OnPointerClick(qv::PointerEvent{});
    option->OnFrameQuality(2);
    EXPECT_FLOAT_EQ(USoundManager::Inst()->SavedBGMVolume, 0.25f);
    EXPECT_FLOAT_EQ(USoundManager::Inst()->SavedSoundVolume, 0.75f);
    // Nothing was closed or saved by hand up to here, so finding the values on disk proves that
    // each control stores its own change.
    const FGlobalData saved = SavedSettings();
    EXPECT_FLOAT_EQ(saved.BGMVolume, 0.25f);
    EXPECT_FLOAT_EQ(saved.SoundVolume, 0.75f);
    EXPECT_FALSE(saved.SkillButton_Right);
    EXPECT_EQ(saved.FrameQuality, 2);
    // Quality 2 also takes effect at once, as a target of 60 frames per second.
    EXPECT_EQ(qv::Engine::Get().screen().targetFrameRate, 60);
}

TEST_F(OptionPopupTest, OpeningShowsTheSavedChoicesWithoutFiringTheirEvents) {
    Settings().SkillButton_Right = false;
    Settings().FrameQuality = 0;
    USoundManager::Inst()->SetBGMVolume(0.5f);
    UIBP_Option* option = Open<UIBP_Option>("UIBP_Option");
    Frame();
    EXPECT_FLOAT_EQ(option->Sld_BGMVolume->value, 0.5f);
    // Index 0 is the left side, matching SkillButton_Right set to false above.
    EXPECT_EQ(option->TGCon_SkillBtnPosition->GetSelectIndex(), 0);
    EXPECT_EQ(option->TGGroup_FrameQuality->GetSelectIndex(), 0);
    // An event fired while the toggles are being set up could store the wrong side, so the value
    // on disk is checked as well as the widget.
    EXPECT_FALSE(SavedSettings().SkillButton_Right);
    EXPECT_EQ(Label(option, "Panel/Buttons/Btn_Logout/Label"), Str("T_Account_Main")) << "a guest links an account";
}

TEST_F(OptionPopupTest, LoggingOutReturnsToTheTitleAsAGuest) {
    mng->OpenScene("Lobby", false);
    // The scene can be active while the fade still covers it, so both are waited for. The limit of
    // 80 frames keeps a failed change from hanging the test.
    for (int i = 0; i < 80 && !(ActiveScene() == "Lobby" && ui->GetFadeType() == UI_Manager::eFADE_TYPE::None); ++i)
        Frame();
    ASSERT_EQ(ActiveScene(), "Lobby");
    // Set before the popup opens, because the platform decides whether the button offers to link
    // an account or to log out.
    Settings().LastPlatform = ePLATFORM::GPGS;
    UIBP_Option* option = Open<UIBP_Option>("UIBP_Option");
    EXPECT_EQ(Label(option, "Panel/Buttons/Btn_Logout/Label"), Str("T_Logout_Main"));
    Click(option, "Panel/Buttons/Btn_Logout");
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->T_Body->text, Str("T_Logout_Sub"));
    Click(LastBox(), "Panel/OkCancel/Btn_Ok");
    for (int i = 0; i < 80 && !(ActiveScene() == "Title" && ui->GetFadeType() == UI_Manager::eFADE_TYPE::None); ++i)
        Frame();
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_EQ(SavedSettings().LastPlatform, ePLATFORM::None);
}

TEST_F(OptionPopupTest, ACouponPaysOnceAndUnknownCodesAreRefused) {
    struct Case {
        const char* code;
        const char* notice;  // none: paid
    };
    // Starting from nothing, the totals at the end are exactly what the coupons paid.
    Account().Gold = 0;
    Account().Cristal = 0;
    // One character over the limit. The case table keeps just a pointer to it, so the string must
    // live as long as the loop.
    const std::string tooLong(UIBP_Opt_Coupon::MaxCouponLength + 1, 'Q');
    // The order matters, as the cases share one account: the first pays and the second finds the
    // same code used. The lower-case form is unknown, so codes are matched by case.
    for (const Case& c :
         {Case{"QUORVANE2026", nullptr}, Case{"QUORVANE2026", "T_Coupon_Use"}, Case{"quorvane2026", "T_Coupon_Err"},
          Case{"NOSUCHCODE", "T_Coupon_Err"}, Case{"", "T_Coupon_Err"}, Case{tooLong.c_str(), "T_Coupon_Err"}}) {
        UIBP_Opt_Coupon* coupon = Open<UIBP_Opt_Coupon>("UIBP_Opt_Coupon");
        ASSERT_NE(coupon, nullptr);
        coupon->IF_Coupon->text = c.code;
        Click(coupon, "Panel/Btn_Submit");
        if (c.notice) {
            ASSERT_NE(LastBox(), nullptr) << c.code;
            EXPECT_EQ(LastBox()->T_Body->text, Str(c.notice)) << c.code;
            EXPECT_EQ(coupon->IF_Coupon->text, c.code) << "the field keeps the code";
        } else {
            EXPECT_TRUE(coupon->IF_Coupon->text.empty());
        }
        ui->OnChangeScene();
        Frame();
    }
    const FAccountData& saved = Saved();
    // A second payment would have made this 10,000. The list below holds a single entry, so
    // refused codes are not recorded as used.
    EXPECT_EQ(saved.Gold, 5000) << "paid once";
    EXPECT_EQ(saved.Cristal, 100);
    EXPECT_EQ(saved.UsedCouponList, std::vector<std::string>{"QUORVANE2026"});
}

TEST_F(OptionPopupTest, TheDeveloperPanelIsAbsentWithoutDev) {
    UIBP_Option* option = Open<UIBP_Option>("UIBP_Option");
    EXPECT_FALSE(Shown(option, "Panel/Buttons/Btn_Cheat"));
    // Calls the handler directly, as the button is hidden; hiding alone would not keep the panel
    // shut. Opening it by its prefab path is tried next.
    option->OnCheat();
    Frame();
    EXPECT_EQ(ui->GetPopup<UIBP_Cheat>(), nullptr);
    ui->OpenPopup(FUIPrefabPath{eUI_PREFAB_FORDER::Lobby, "UIBP_Cheat"});
    Frame();
    EXPECT_EQ(ui->GetPopup<UIBP_Cheat>(), nullptr) << "refused however it is opened";
    EXPECT_FALSE(ui->bOpenCheat);
    // A refused panel must not leave a pause behind, or the game would stay frozen with nothing to
    // close.
    EXPECT_EQ(ui->GetPauseRefCount(), 0);
}

TEST_F(OptionPopupTest, TheDeveloperPanelPausesAndSetsLevels) {
    engine.options().dev = true;
    UIBP_Option* option = Open<UIBP_Option>("UIBP_Option");
    EXPECT_TRUE(Shown(option, "Panel/Buttons/Btn_Cheat"));
    Click(option, "Panel/Buttons/Btn_Cheat");
    Frame();
    UIBP_Cheat* cheat = ui->GetPopup<UIBP_Cheat>();
    ASSERT_NE(cheat, nullptr);
    EXPECT_TRUE(ui->bOpenCheat);
    EXPECT_EQ(qv::Time::timeScale(), 0.0f);
    // Member pointers let one loop drive different stats: the input field, the handler that
    // applies it and the level it should change.
    struct Case {
        qv::Ref<qv::InputField> UIBP_Cheat::*field;
        void (UIBP_Cheat::*set)();
        std::int32_t FCharacterData::*level;
        const char* input;
        int stored;
    };
    // Attack speed stops at 10, so 15 is stored as 10, while HP takes 15 as it is. "x1" is not a
    // number and leaves HP at the 15 from the case before, so the last two cases depend on their
    // order.
    for (const Case& c :
         {Case{&UIBP_Cheat::IF_StatAttackSpeed, &UIBP_Cheat::OnSetStat_AttackSpeed,
               &FCharacterData::Level_StatAttackSpeed, "15", 10},
          Case{&UIBP_Cheat::IF_StatHP, &UIBP_Cheat::OnSetStat_HP, &FCharacterData::Level_StatHP, "15", 15},
          Case{&UIBP_Cheat::IF_StatHP, &UIBP_Cheat::OnSetStat_HP, &FCharacterData::Level_StatHP, "x1", 15}}) {
        (cheat->*c.field)->text = c.input;
        (cheat->*c.set)();
        EXPECT_EQ(UAccountData::Inst()->GetCurrentCharacterData()->*c.level, c.stored) << c.input;
    }
    cheat->IF_ID->text = "12ab";
    // Takes its amount from the IF_ID field. Unlike the level handlers, which keep the old value
    // on bad input, it stores 0, and it closes the panel afterwards.
    cheat->OnSetGold();
    Frame();
    EXPECT_EQ(Saved().Gold, 0) << "an amount that does not parse sets 0";
    EXPECT_EQ(ui->GetPopup<UIBP_Cheat>(), nullptr);
    EXPECT_FALSE(ui->bOpenCheat);
    // Closing the panel has to release its pause, bringing the time scale from 0 back to 1.
    EXPECT_EQ(qv::Time::timeScale(), 1.0f);
}

}  // namespace
