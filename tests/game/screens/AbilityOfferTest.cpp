/*
 * Plays through the ability offers of a stage: the one at the first wave, those for level-ups and
 * those dropped by monsters. The tests click cards and buttons as a player would, step a frame so
 * the choice takes effect, and then look at the owned abilities, the buffs and the popups still
 * open. Entering the stage opens the starting offer, so the tests about later offers first take a
 * card from it. Level-ups go through a queue in the HUD that shows one offer at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/abilities/UAbilityMng.h"
#include "game/account/UAccountData.h"
#include "game/actors/FBuffElement.h"
#include "game/actors/UPlayer.h"
#include "game/screens/UIGP_AbilitySelect.h"
#include "game/screens/UIG_Main.h"
#include "game/stage/UPlayerData.h"
#include "game/stage/UScene_Ingame.h"
#include "game/tables/UTableManager.h"
#include "tests/game/screens/HudTestKit.h"

namespace {

using eCAUSE = UIGP_AbilitySelect::eCREATE_CAUSE;

class AbilityOfferTest : public HudTest {
protected:
    // Looks through the total list of possessed abilities and compares table IDs.
    bool Owns(int abilityID) {
        const auto& owned = Abilities()->GetTotalAbilityList();
        return std::any_of(owned.begin(), owned.end(), [abilityID](const UAbilityMng::FPossessedAbility& a) {
            return a.TableInfo.ID == abilityID;
        });
    }
    bool HasBuff(int buffID) {
        // Entries of the buff list can be null, so each is tested before its row is read.
        for (const auto& buff : Player()->BuffList)
            if (buff && buff->TableInfo.ID == buffID) return true;
        return false;
    }
};

TEST_F(AbilityOfferTest, TheFirstWaveOpensTheStartingOfferAndTheChosenAbilityIsPossessed) {
    EnterStage();
    auto* offer = Popup<UIGP_AbilitySelect>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->CreateCause, eCAUSE::Start);
    EXPECT_EQ(Label(offer, "Panel/Header/Title"), Str("T_AbilityStart01"));
    EXPECT_FALSE(Shown(offer, "Panel/StartBuff"));  // no start bonus was chosen

    // Three different offers, each card named after its ability row and saying what it does.
    const auto ids = offer->AbilityIDs;
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    for (int i = 0; i < 3; ++i) {
        const auto* row = UTableManager::Inst()->Ability.Get(ids[static_cast<std::size_t>(i)]);
        ASSERT_NE(row, nullptr);
        const std::string card = "Panel/Card" + std::to_string(i);
        EXPECT_EQ(Label(offer, card + "/Name"), *UTableManager::Inst()->_String.GetByHash(row->NameHash));
        EXPECT_EQ(Label(offer, card + "/Desc"), *UTableManager::Inst()->_String.GetByHash(row->DescriptionHash));
    }

    // The middle card must give ids[1] and not ids[0], which shows that a card is tied to its own
    // index.
    Click(offer, "Panel/Card1");
    Step(kFrame);
    EXPECT_TRUE(Owns(ids[1]));
    EXPECT_FALSE(Owns(ids[0]));
    EXPECT_EQ(Popup<UIGP_AbilitySelect>(), nullptr);
    EXPECT_FALSE(HasBuff(Abilities()->AbilitySelectBuffID)) << "the starting pick gives no pick buff";
}

TEST_F(AbilityOfferTest, EachCauseHasItsTitleAndOnlyLaterPicksGiveThePickBuff) {
    EnterStage();
    // Takes the starting offer out of the way so the popups opened below are alone on the screen.
    Click(Popup<UIGP_AbilitySelect>(), "Panel/Card0");
    Step(kFrame);
    struct Case {
        eCAUSE cause;
        const char* title;
        bool pickBuff;
    };
    for (const Case& c :
         {Case{eCAUSE::PlayerLevelup, "T_AbilityReward02", true}, Case{eCAUSE::Monster, "T_AbilityReward01", true}}) {
        // Opened straight from the HUD's prefab, without a level-up or a monster, so the cause is
        // whatever is passed to OnCreateAbility.
        auto* offer = ui->OpenPopup<UIGP_AbilitySelect>(hud->AbilitySelectPrefab);
        ASSERT_NE(offer, nullptr);
        offer->OnCreateAbility(c.cause);
        EXPECT_EQ(Label(offer, "Panel/Header/Title"), Str(c.title));
        EXPECT_FALSE(Shown(offer, "Panel/StartBuff"));
        // Read before the click, since the click closes the popup.
        const int chosen = offer->AbilityIDs[2];
        Click(offer, "Panel/Card2");
        Step(kFrame);
        EXPECT_TRUE(Owns(chosen)) << c.title;
        // With an ID of 0 there is no buff to look for, so the check is left out.
        if (Abilities()->AbilitySelectBuffID != 0) {
            EXPECT_EQ(HasBuff(Abilities()->AbilitySelectBuffID), c.pickBuff) << c.title;
        }
    }
}

TEST_F(AbilityOfferTest, OneOfferPerLevelUpOneAfterTheOther) {
    EnterStage();
    Click(Popup<UIGP_AbilitySelect>(), "Panel/Card0");
    Step(kFrame);
    ASSERT_EQ(Popup<UIGP_AbilitySelect>(), nullptr);

    // Two level-ups in one gain.
    run->AddExp(run->NextLevelExp - run->CurExp);
    run->AddExp(run->NextLevelExp - run->CurExp);
    ASSERT_EQ(run->CurLevel, 3);
    Step(kFrame);
    int offers = 0;
    // The loop ends when no offer is open; the guard stops it if offers keep coming.
    for (int guard = 0; guard < 10 && Popup<UIGP_AbilitySelect>(); ++guard) {
        auto* offer = Popup<UIGP_AbilitySelect>();
        EXPECT_EQ(offer->CreateCause, eCAUSE::PlayerLevelup);
        EXPECT_EQ(PopupCount(), 1) << "the next offer waits for this one to close";
        ++offers;
        Click(offer, "Panel/Card0");
        // The second frame gives the HUD time to open the next waiting offer, which the loop
        // condition then looks for.
        Step(kFrame);
        Step(kFrame);
    }
    EXPECT_EQ(offers, 2);
    // The flag has to be cleared once the queue is empty; it marks the coroutine that shows the
    // offers as running.
    EXPECT_FALSE(hud->bLevelChangedRunCoroutine);
}

TEST_F(AbilityOfferTest, LevelsGainedAfterTheFinalBossFallsAreKeptWithoutOffers) {
    EnterStage();
    Click(Popup<UIGP_AbilitySelect>(), "Panel/Card0");
    Step(kFrame);

    // One offer is open and another waits when the boss falls; the open one can still be taken.
    run->AddExp(run->NextLevelExp - run->CurExp);
    run->AddExp(run->NextLevelExp - run->CurExp);
    Step(kFrame);
    ASSERT_NE(Popup<UIGP_AbilitySelect>(), nullptr);
    // Set while one offer is on screen and the other still waits, so both the open and the queued
    // case are covered.
    stage->SetGameState(eGAME_STATE::End_Clear);
    // A third gain after the win: the level goes from 3 to 4, yet it must not bring an offer.
    run->AddExp(run->NextLevelExp - run->CurExp);
    EXPECT_EQ(run->CurLevel, 4) << "the level is kept";

    Click(Popup<UIGP_AbilitySelect>(), "Panel/Card0");
    // Several frames, so that an offer opened late would still be noticed.
    for (int i = 0; i < 8; ++i) Step(kFrame);
    EXPECT_EQ(Popup<UIGP_AbilitySelect>(), nullptr) << "no offer after the win";
    EXPECT_TRUE(hud->LevelChangedQueue.empty());
    EXPECT_FALSE(hud->bLevelChangedRunCoroutine);
}

TEST_F(AbilityOfferTest, PausingFromTheOfferKeepsItsOffersAndAnyOtherCloseDrawsAgain) {
    EnterStage();
    auto* offer = Popup<UIGP_AbilitySelect>();
    ASSERT_NE(offer, nullptr);
    // Copied, since a new draw writes to the same array in the popup.
    const auto before = offer->AbilityIDs;
    Click(offer, "Panel/Btn_Pause");
    auto* pause = ui->GetPausePopup();
    ASSERT_NE(pause, nullptr);
    // Closing the pause popup is the moment a refresh could happen; the lock must keep the three
    // abilities, or pausing would be a free re-draw.
    pause->OnClose();
    EXPECT_EQ(offer->AbilityIDs, before);

    // With the lock gone (a re-draw clears it), closing another popup draws anew.
    offer->LockRefresh = false;
    int changed = 0;
    // A random draw can repeat the last one, so a single try proves nothing; one change in eight
    // closes is enough.
    for (int i = 0; i < 8; ++i) {
        const auto last = offer->AbilityIDs;
        ui->OpenMessageBox(eUI_MSG_BTN_TYPE::Done, "T_MSG_TITLE", nullptr, nullptr)->OnClose();
        changed += offer->AbilityIDs != last;
    }
    EXPECT_GT(changed, 0);
}

TEST_F(AbilityOfferTest, TheRedrawButtonIsOnlyForCharactersThatAllowItAndOnlyOnce) {
    EnterStage();
    Click(Popup<UIGP_AbilitySelect>(), "Panel/Card0");
    Step(kFrame);
    for (const bool allowed : {false, true}) {
        // The permission is set before the popup is created, because the button's visibility is
        // decided when the offer is set up.
        Player()->EnableOneMoreAbilitySelect = allowed;
        auto* offer = ui->OpenPopup<UIGP_AbilitySelect>(hud->AbilitySelectPrefab);
        offer->OnCreateAbility(eCAUSE::PlayerLevelup);
        EXPECT_EQ(Shown(offer, "Panel/Btn_OneMore"), allowed);
        if (allowed) {
            // One use takes the button away and clears the popup's own flag, so the same offer
            // cannot be drawn a third time.
            Click(offer, "Panel/Btn_OneMore");
            EXPECT_FALSE(Shown(offer, "Panel/Btn_OneMore"));
            EXPECT_FALSE(offer->OneMoreAbilitySelect);
        }
        // Picks a card in both passes, so the second offer does not open on top of the first.
        Click(offer, "Panel/Card0");
        Step(kFrame);
    }
}

}  // namespace
