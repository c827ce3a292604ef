/*
 * Drives the lobby's random box, ability manual, character select, cash shop and tutorial popups
 * through their prefabs, and checks both the widgets and the account behind them. A test first
 * shapes the account in memory, then opens a popup, runs a frame, and clicks or calls the
 * handlers. Characters are addressed by their index in CharacterDataList, which IdAt turns into
 * the table ID the popups report. Ownership has to be set before the shop or the select popup
 * opens, and purchases are checked on the account reloaded from disk.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/frame/FMath.h"

#include "game/screens/UICP_Tutorial.h"
#include "game/screens/UILP_AbillityManual.h"
#include "game/screens/UILP_AbillityManual_Element.h"
#include "game/screens/UILP_CashShop.h"
#include "game/screens/UILP_CharacterSelect.h"
#include "game/screens/UILP_StageRandomBox.h"
#include "tests/game/screens/LobbyPopupTest.h"

namespace {

class LobbyShopAndBoxTest : public LobbyPopupTest {
protected:
    // Exactly these characters are not owned.
    void Lock(std::initializer_list<int> indices) {
        // Ownership is granted across the list first, so the result does not depend on what the
        // account held before: Lock({1, 3}) leaves 0 and 2 owned even if they were locked earlier.
        // The indices are not range checked here.
        for (FCharacterData& d : Account().CharacterDataList) d.bOpenCharacter = true;
        for (int i : indices) Account().CharacterDataList[static_cast<std::size_t>(i)].bOpenCharacter = false;
    }
    int IdAt(int i) { return Account().CharacterDataList[static_cast<std::size_t>(i)].CharacterTableID; }
};

TEST_F(LobbyShopAndBoxTest, EachSpinReplacesTheStartBonusWithOneOfThePrizes) {
    UILP_StageRandomBox* box = Open<UILP_StageRandomBox>("UILP_StageRandomBox");
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->ADBuffList.empty());
    EXPECT_EQ(box->T_ADBuffDesc->text, Str("T_POP_RANDOMSTAT01"));
    // The second spin starts with a bonus already set, so it covers replacing a prize as well as
    // winning the first one.
    for (int spin = 0; spin < 2; ++spin) {
        Click(box, "Panel/Btn_AD");
        // Read straight after the click, while the animation still runs: the prize is settled when
        // the spin starts, not when it ends.
        const int won = UAccountData::Inst()->AdvertisementBuffID;
        EXPECT_NE(std::find(box->ADBuffList.begin(), box->ADBuffList.end(), won), box->ADBuffList.end()) << won;
        EXPECT_FALSE(Child(box, "Panel/Btn_AD")->GetComponent<qv::Button>()->interactable) << "no roll while spinning";
        for (int i = 0; i < 40; ++i) Frame();  // the spin ends with the animation's event
        EXPECT_TRUE(Child(box, "Panel/Btn_AD")->GetComponent<qv::Button>()->interactable);
        const FTable_Buff::INFO* buff = UTableManager::Inst()->Buff.Get(won);
        // Value01 is a fraction and the label a whole percentage, so 0.15 has to read "15%".
        EXPECT_EQ(box->T_StartBuffValue->text, std::to_string(FMath::RoundToInt(buff->Value01 * 100)) + "%");
    }
}

TEST_F(LobbyShopAndBoxTest, TheManualListsEveryMarkedAbilityInTableOrder) {
    UILP_AbillityManual* manual = Open<UILP_AbillityManual>("UILP_AbillityManual");
    ASSERT_NE(manual, nullptr);
    std::vector<std::string> expected;
    for (const auto& [id, info] : UTableManager::Inst()->Ability.Data)
        if (info.ShowManual) expected.push_back(*UTableManager::Inst()->_String.GetByHash(info.NameHash));
    std::vector<std::string> shown;
    for (UILP_AbillityManual_Element* e :
         manual->Tr_RootElement->GetComponentsInChildren<UILP_AbillityManual_Element>())
        shown.push_back(e->T_Title->text);
    // Two empty lists would compare equal, so the manual must list something before the order is
    // compared.
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, expected);
}

TEST_F(LobbyShopAndBoxTest, TheCharacterPageShowsCharactersNotOwned) {
    struct Case {
        std::vector<int> locked;  // indices in the account's list
        // Both 0 and -1 must land on the first locked character: with 1 and 3 locked, each of them
        // shows 1. The arrows appear there because a second locked character exists; with 2 alone
        // locked there is nothing to browse to.
        int subIndex;
        int shownIndex;  // -1: the all-bought notice
        bool arrows;
    };
    for (const Case& c :
         {Case{{}, 0, -1, false}, Case{{2}, 0, 2, false}, Case{{1, 3}, 0, 1, true}, Case{{1, 3}, -1, 1, true}}) {
        // The cases share one account, so the locks of the previous case are lifted before the new
        // ones are set.
        for (FCharacterData& d : Account().CharacterDataList) d.bOpenCharacter = true;
        for (int i : c.locked) Account().CharacterDataList[static_cast<std::size_t>(i)].bOpenCharacter = false;
        ui->OnOpenCashShop(UIB_CashShop::eCATEGORY::Character, c.subIndex);
        Frame();
        auto* shop = ui->GetPopup<UILP_CashShop>();
        ASSERT_NE(shop, nullptr);
        UIE_CashShop_Character* page = shop->Category_Character.get();
        EXPECT_EQ(Shown(page, "AllBuy"), c.shownIndex < 0);
        if (c.shownIndex >= 0) {
            EXPECT_EQ(page->DisplayCharacterID, IdAt(c.shownIndex));
            EXPECT_EQ(Shown(page, "Info/Btn_Next"), c.arrows);
        }
        // Clears the open shop, so that the next case opens the page afresh with its own subIndex.
        ui->OnChangeScene();
        Frame();
    }
}

TEST_F(LobbyShopAndBoxTest, ALockedCharacterOpensTheShopOnItselfAndBrowsingWraps) {
    Lock({1, 3});
    UILP_CharacterSelect* select = Open<UILP_CharacterSelect>("UILP_CharterSelect");
    select->OnNextCharacter();
    select->OnNextCharacter();
    select->OnNextCharacter();
    // Landing on 3 shows that the select popup steps through locked characters too; 3 is locked
    // here and would be passed over otherwise.
    ASSERT_EQ(select->GetDispCharacterTableID(), IdAt(3));
    select->OnCharacterSelect();
    Click(LastBox(), "Panel/OkCancel/Btn_Ok");
    Frame();
    UILP_CashShop* shop = ui->GetPopup<UILP_CashShop>();
    ASSERT_NE(shop, nullptr);
    // Accepting the question swaps the popups: the select popup goes and the shop takes its place.
    EXPECT_EQ(ui->GetPopup<UILP_CharacterSelect>(), nullptr);
    UIE_CashShop_Character* page = shop->Category_Character.get();
    EXPECT_EQ(page->DisplayCharacterID, IdAt(3));
    // The shop browses the locked characters, here 1 and 3. Next from 3 therefore wraps to 1, and
    // previous from 1 wraps back to 3.
    page->OnNextCharacter();
    EXPECT_EQ(page->DisplayCharacterID, IdAt(1)) << "past the end back to the start";
    page->OnPrevCharacter();
    EXPECT_EQ(page->DisplayCharacterID, IdAt(3));
}

TEST_F(LobbyShopAndBoxTest, BuyingSelectsTheCharacterAndMovesOn) {
    // With one character locked, buying it leaves nothing for sale, which is why the page ends on
    // the all-bought notice.
    Lock({2});
    const int id = IdAt(2);
    const auto* row = UTableManager::Inst()->Character.Get(id);
    // The account gets exactly the price in the currency the table asks for. The check below adds
    // both currencies, so it also relies on the other one being 0.
    if (row->Buy_NeedGoods == eGOODS_TYPE::Gold) Account().Gold = row->Buy_NeedValue;
    else Account().Cristal = row->Buy_NeedValue;
    ui->OnOpenCashShop(UIB_CashShop::eCATEGORY::Character, 0);
    Frame();
    UIE_CashShop_Character* page = ui->GetPopup<UILP_CashShop>()->Category_Character.get();
    Click(page, "Info/Btn_Buy");
    ASSERT_NE(LastBox(), nullptr);
    Click(LastBox(), "Panel/OkCancel_Goods/Btn_Ok");
    const FAccountData& saved = Saved();
    EXPECT_EQ(saved.SelectCharacterID, id);
    EXPECT_TRUE(saved.CharacterDataList[2].bOpenCharacter);
    EXPECT_EQ(saved.Gold + saved.Cristal, 0) << "paid in full";
    EXPECT_TRUE(Shown(page, "AllBuy"));
}

TEST_F(LobbyShopAndBoxTest, TheTutorialPagesAdvanceAndTheStatStepRaisesHP) {
    UICP_Tutorial* start =
        ui->OpenPopup<UICP_Tutorial>(FUIPrefabPath{eUI_PREFAB_FORDER::Common, "UICP_Tutorial_Start_01"});
    ASSERT_NE(start, nullptr);
    for (const char* shown : {"Panel/Depth2", "Panel/Depth3"}) {
        start->OnNextDepth();
        EXPECT_TRUE(Shown(start, shown));
        // The first page has to stay hidden after the second step as well, not just after the
        // first.
        EXPECT_FALSE(Shown(start, "Panel/Depth1"));
    }
    start->OnClose();
    Frame();

    // Far more gold than one raise needs, so the stat step cannot fail for lack of money.
    Account().Gold = 1'000'000;
    // The stat guides are opened on top of this popup: the second one raises HP, and the click on
    // the third one closes the select popup along with the guide.
    UILP_CharacterSelect* select = Open<UILP_CharacterSelect>("UILP_CharterSelect");
    UICP_Tutorial* step =
        ui->OpenPopup<UICP_Tutorial>(FUIPrefabPath{eUI_PREFAB_FORDER::Common, "UICP_Tutorial_StatUp_02"});
    Click(step, "Panel/Depth1/Btn");
    EXPECT_EQ(UAccountData::Inst()->GetCurrentCharacterData()->Level_StatHP, 2) << "raised without a question";
    // The guide does not vanish on the click itself, so a few frames pass before it is looked up.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(ui->GetPopup<UICP_Tutorial>(), nullptr) << "closes after a moment";
    UICP_Tutorial* last =
        ui->OpenPopup<UICP_Tutorial>(FUIPrefabPath{eUI_PREFAB_FORDER::Common, "UICP_Tutorial_StatUp_03"});
    Click(last, "Panel/Depth1/Btn");
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(ui->GetPopup<UILP_CharacterSelect>(), nullptr);
    EXPECT_FALSE(ui->IsOpenPopup());
    (void)select;
}

}  // namespace
