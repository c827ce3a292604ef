/*
 * Drives the popups that close a run, the continue offer and the result, and checks what they do
 * to crystals, gold, planet levels, the leaderboard score and the music. The fixture enters a
 * stage and answers the opening ability choice, then a test reaches its popup either by killing
 * the player or by asking the HUD to open it. Balances are read from the account data, and some
 * checks reload the account to prove that a change was saved. Tests that loop over cases share one
 * stage, so they close popups and reset state between passes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/account/UAccountData.h"
#include "game/account/UGlobalData.h"
#include "game/frame/USoundManager.h"
#include "game/services/UPlatform.h"
#include "tests/game/services/ScriptedServices.h"
#include "game/actors/UPlayer.h"
#include "game/actors/UStatBase.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIGP_Continue.h"
#include "game/screens/UIGP_Result.h"
#include "game/screens/UIG_Main.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "game/ui/UIBP_MessageBox.h"
#include "tests/game/screens/HudTestKit.h"

namespace {

class RunEndPopupTest : public HudTest {
protected:
    void SetUp() override {
        EnterStage();
        // The opening offer has to be answered here: Die waits for the popup count to leave zero
        // and would return at once with this popup still open.
        Click(Popup<UIGP_AbilitySelect>(), "Panel/Card0");
        Step(kFrame);
    }
    // Kills the player and steps through its death until a popup asks what next.
    void Die() {
        // A revive's shield has to wear off first.
        for (int i = 0; i < 64 * 4 && Player()->GetStat()->IsInvisible(); ++i) Step(kFrame);
        Kill(*Player());
        // Stops at the first popup or after 384 frames, so a death that opens nothing shows up in
        // the caller's popup check instead of hanging the test.
        for (int i = 0; i < 64 * 6 && PopupCount() == 0; ++i) Step(kFrame);
    }
    std::int64_t Cristal() { return account->GetAccountData().Cristal; }
    std::int64_t Gold() { return account->GetAccountData().Gold; }
};

// Tries one crystal too few, exactly the price and 15 more. The first must leave the player dead
// and the balance untouched; the others must revive the player and leave 0 and 15 crystals.
TEST_F(RunEndPopupTest, AContinueCostsTheCrystalsItsOfferAsksFor) {
    struct Case {
        std::int64_t overPrice;  // crystals held beyond the price
        bool revived;
    };
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{15, true}}) {
        SCOPED_TRACE(c.overPrice);
        // The case that cannot pay leaves its offer and message box open, and Die would take them
        // for the next death's popup.
        ui->OnChangeScene();
        // A run gets one offer, so the mark is cleared to let each case have its own within the
        // same stage.
        Player()->UsedContinue = false;
        // The player is still dead after the case that could not pay and must live again before
        // Die can kill.
        if (!Player()->IsLive()) Player()->OnRevive(false);
        Die();
        auto* offer = Popup<UIGP_Continue>();
        ASSERT_NE(offer, nullptr);
        const std::int64_t price = offer->ContinueNeedCristal, crystals = price + c.overPrice;
        EXPECT_GT(price, 0);
        // The space after the number keeps a price of 10 from matching the start of 100.
        EXPECT_NE(Label(offer, "Panel/Body").find(std::to_string(price) + " "), std::string::npos)
            << "the offer names its price: " << Label(offer, "Panel/Body");
        account->SetCristal(crystals);
        Click(offer, "Panel/Btn_Continue");
        Step(kFrame);
        EXPECT_EQ(Player()->IsLive(), c.revived);
        EXPECT_EQ(Cristal(), c.revived ? crystals - price : crystals);
        EXPECT_EQ(Popup<UIGP_Continue>() != nullptr, !c.revived) << "without the crystals the offer stays";
        auto* box = Popup<UIBP_MessageBox>();
        EXPECT_EQ(box != nullptr, !c.revived);
        if (box) {
            EXPECT_EQ(Label(box, "Panel/Body"), Str("T_POP_ZEMPROCESS_INGAME"));
        }
        if (c.revived) {
            EXPECT_EQ(account->ReloadAccountData().Cristal, crystals - price) << "the payment is saved";
        }
    }
}

// Accepts the first offer and dies again. The second death must lead straight to the result, with
// the 1000 crystals reduced by a single price.
TEST_F(RunEndPopupTest, TheContinueIsOfferedOncePerRun) {
    account->SetCristal(1000);
    Die();
    ASSERT_NE(Popup<UIGP_Continue>(), nullptr);
    const std::int64_t price = Popup<UIGP_Continue>()->ContinueNeedCristal;
    Click(Popup<UIGP_Continue>(), "Panel/Btn_Continue");
    Step(kFrame);
    ASSERT_TRUE(Player()->IsLive());
    Die();
    EXPECT_EQ(Popup<UIGP_Continue>(), nullptr);
    EXPECT_NE(Popup<UIGP_Result>(), nullptr);
    EXPECT_EQ(Cristal(), 1000 - price);
}

TEST_F(RunEndPopupTest, TheContinueOfferBanksTheRunsGoldWhenItOpens) {
    run->AddTransientGold(100);
    // Both amounts are taken before the death, because the transfer happens as the offer opens.
    // The run's gold is read back rather than taken to be 100, so the check holds whatever
    // AddTransientGold makes of it.
    const std::int64_t gold = Gold();
    const std::int64_t transient = run->TransientGold;
    ASSERT_GT(transient, 0);
    Die();
    ASSERT_NE(Popup<UIGP_Continue>(), nullptr);
    EXPECT_EQ(Gold(), gold + transient);
    EXPECT_EQ(run->TransientGold, 0);
    Click(Popup<UIGP_Continue>(), "Panel/Btn_GiveUp");
    Step(kFrame);
    EXPECT_NE(Popup<UIGP_Result>(), nullptr);
}

TEST_F(RunEndPopupTest, TheResultBanksTheGoldAndPaysOnlyTheFirstClearOfTheNewestPlanet) {
    struct Case {
        const char* name;
        bool clear;
        int curPlanet, maxPlanet;
        std::int64_t rewardGold, rewardCristal;
        // Popups expected on top of the result, so the total count is one higher.
        int boxes;
        int newMax;
    };
    // Only a clear with curPlanet equal to maxPlanet pays. The gold for planet 3 is 400 plus two
    // quarters of 400, which is 600.
    const Case cases[] = {
        {"first clear of planet 1", true, 1, 1, 400, 1000, 2, 2},
        {"first clear of planet 3", true, 3, 3, 600, 2000, 1, 4},  // the stage grows the gold a quarter a planet
        {"clear of an older planet", true, 1, 3, 0, 0, 0, 3},
        {"a run without a clear", false, 2, 2, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->OnChangeScene();
        // A reference into the account, so the checks below see what the popup wrote.
        FAccountData& data = account->GetAccountData();
        data.CurPlanetLevel = c.curPlanet;
        data.MaxPlanetLevel = c.maxPlanet;
        account->SetGold(500);
        account->SetCristal(0);
        // The run's totals start from zero in each pass, so the figure on the popup is this case's
        // gold alone.
        run->TransientGold = 0;
        run->SavedGainGold = 0;
        run->AddTransientGold(100);
        const std::int64_t earned = run->TransientGold;

        hud->OpenResultPopup(c.clear);
        auto* result = Popup<UIGP_Result>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(Gold(), 500 + earned + c.rewardGold);
        EXPECT_EQ(Cristal(), c.rewardCristal);
        EXPECT_EQ(run->TransientGold, 0);
        EXPECT_EQ(Label(result, "Panel/Gold"), std::to_string(earned));
        EXPECT_EQ(data.MaxPlanetLevel, c.newMax);
        EXPECT_EQ(PopupCount(), 1 + c.boxes);
        // A gold reward marks the first clear of the newest planet, where the unlock notice takes
        // the place of the restart button.
        const bool paid = c.rewardGold > 0;
        EXPECT_EQ(Shown(result, "Panel/PlanetUnlimit"), paid);
        EXPECT_EQ(Shown(result, "Panel/Btn_Restart"), !paid);
        if (paid) {
            EXPECT_EQ(data.CurPlanetLevel, c.newMax);
            EXPECT_EQ(account->ReloadAccountData().MaxPlanetLevel, c.newMax) << "the unlock is saved";
        }
        if (c.boxes == 2) {
            EXPECT_EQ(Label(ui->GetPopupLast(), "Panel/Body"), Str("T_Stage_Lock"));
        }
    }
}

TEST_F(RunEndPopupTest, TheResultShowsTimeAndKillsAndTheGoldBonusPaysOnce) {
    run->PlayScaledTime = 75.6f;
    run->KillMonsterCount = 12;
    run->SavedGainGold = 300;
    run->TransientGold = 0;
    hud->OpenResultPopup(false);
    auto* result = Popup<UIGP_Result>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Label(result, "Panel/Time"), "76sec");
    EXPECT_EQ(Label(result, "Panel/Kill"), "Kill 12");
    EXPECT_FALSE(Shown(result, "Panel/ADGold"));
    const std::int64_t gold = Gold();
    // The second click comes before a frame has passed and must add nothing: 300 gained gold gives
    // a bonus of 150 once, not 300.
    Click(result, "Panel/Btn_Ads");
    Click(result, "Panel/Btn_Ads");
    Step(kFrame);
    EXPECT_EQ(Gold(), gold + 150);
    EXPECT_EQ(Label(result, "Panel/ADGold"), "AD + 150");
}

TEST_F(RunEndPopupTest, TheResultPostsKillsTimesPlanetLevelToTheLeaderboard) {
    auto services = std::make_shared<ScriptedGameServices::State>();
    services->authenticated = true;
    // Set before the platform object is created. The state is shared with the test, which can
    // therefore read the posted scores afterwards.
    IGameServices::SetFactory([services] { return std::make_unique<ScriptedGameServices>(services); });
    UGlobalData::Inst()->GetGlobalData().LastPlatform = ePLATFORM::GPGS;
    qv::GameObject::Create("Platform")->AddComponent<UPlatform>();
    account->GetAccountData().CurPlanetLevel = 4;
    account->GetAccountData().MaxPlanetLevel = 5;
    run->KillMonsterCount = 12;
    hud->OpenResultPopup(false);
    // Cleared ahead of the assertion, which would leave the test on failure and keep the scripted
    // factory for later tests.
    IGameServices::SetFactory({});
    ASSERT_EQ(services->scores.size(), 1u);
    // 12 kills times the current planet level 4; the highest level, 5, would give 60.
    EXPECT_EQ(services->scores[0].second, 48);
}

}  // namespace

// The end of a run sounds like one: the result's music replaces the stage's, and only a clear
// adds the fanfare.
TEST_F(RunEndPopupTest, TheResultTakesOverTheMusicAndAClearPlaysTheFanfare) {
    USoundManager* sound = USoundManager::Inst();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->CurBGMType, eSOUND_BGM_TYPE::InGame_Normal);
    // The failed run goes first, so a fanfare left in the play list by the clear cannot upset its
    // check.
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "clear" : "fail");
        hud->OpenResultPopup(clear);
        auto* result = Popup<UIGP_Result>();
        ASSERT_NE(result, nullptr);
        // The search below compares clips, and an unset clip here could match a source that has
        // none.
        ASSERT_TRUE(result->Sound_Clear);
        EXPECT_EQ(sound->CurBGMType, eSOUND_BGM_TYPE::InGame_Result);
        const bool fanfare = std::any_of(sound->SourcePlayList.begin(), sound->SourcePlayList.end(),
                                         [&](const auto& s) { return s && s->clip == result->Sound_Clear; });
        EXPECT_EQ(fanfare, clear);
        ui->OnChangeScene();
        Step(kFrame);
    }
}
