/*
 * Tests the lobby's character popup: raising stats for gold, the level caps, resetting stats for
 * crystals, and browsing, selecting or buying characters. Each test writes the wanted state into
 * the account, opens the popup, and presses buttons or calls the handlers behind them. Results are
 * read from the account, its saved copy and the message box that opened last. Expected prices come
 * from the character's table row, so the tests go on working when the table's numbers change.
 */
#include <gtest/gtest.h>

#include "game/screens/UILP_CharacterSelect.h"
#include "tests/game/screens/LobbyPopupTest.h"

namespace {

using eSTAT = UILP_CharacterSelect::eSTAT;

class CharacterSelectTest : public LobbyPopupTest {
protected:
    UILP_CharacterSelect* OpenSelect() { return Open<UILP_CharacterSelect>("UILP_CharterSelect"); }
    // Dereferenced without a check, so the ID must exist in the table; the same goes for the
    // account data below.
    const FTable_Character::INFO& Row(int id) { return *UTableManager::Inst()->Character.Get(id); }
    FCharacterData& Char(int id) { return *UAccountData::Inst()->GetCharacterData(id); }
};

struct StatCase {
    const char* button;  // the level-up button's row
    // A pointer to member, so one test body can set and read any of the five levels.
    std::int32_t FCharacterData::*level;
    // The argument is the level being bought, not the current one.
    std::int32_t (*price)(const FTable_Character::INFO&, int level);
};

// Joins each button to the level it raises and the price it charges. Three stats have a price
// function, while attack speed and move speed keep the price in a row per level. The cool time
// button works on Level_StatSkillPower.
const StatCase kStats[] = {
    {"StatHP", &FCharacterData::Level_StatHP, [](const auto& r, int l) { return r.GetStatHP_Gold(l); }},
    {"StatAttackPower", &FCharacterData::Level_StatAttackPower,
     [](const auto& r, int l) { return r.GetStatAttackPower_Gold(l); }},
    {"StatAttackSpeed", &FCharacterData::Level_StatAttackSpeed,
     [](const auto& r, int l) { return r.GetStatAttackSpeed(l)->LevelupGold; }},
    {"StatMoveSpeed", &FCharacterData::Level_StatMoveSpeed,
     [](const auto& r, int l) { return r.GetStatMoveSpeed(l)->LevelupGold; }},
    {"StatCoolTime", &FCharacterData::Level_StatSkillPower,
     [](const auto& r, int l) { return r.GetStatSkillPower_Gold(l); }},
};

TEST_F(CharacterSelectTest, ALevelUpSpendsTheTablesGoldAndIsSaved) {
    const int id = Account().SelectCharacterID;
    for (const StatCase& c : kStats) {
        Account().Gold = 1'000'000;
        // At level 3 the next step is level 4, so the price is read for 4 and the level must be 4
        // afterwards.
        Char(id).*c.level = 3;
        UILP_CharacterSelect* popup = OpenSelect();
        ASSERT_NE(popup, nullptr);
        const std::int32_t price = c.price(Row(id), 4);
        ASSERT_GT(price, 0) << c.button;
        Click(popup, std::string("Panel/Right/Stats/") + c.button + "/Btn_LvUp");
        // The click only opens a confirmation; gold and level must stay as they are until its OK
        // button.
        UIBP_MessageBox* box = LastBox();
        ASSERT_NE(box, nullptr) << c.button;
        EXPECT_TRUE(Shown(box, "Panel/OkCancel_Goods")) << "a price confirmation";
        EXPECT_EQ(box->T_GoldValue->text, std::to_string(price)) << c.button;
        EXPECT_NE(box->T_Body->text.find(std::to_string(price)), std::string::npos) << box->T_Body->text;
        EXPECT_EQ(Char(id).*c.level, 3) << "nothing changes before OK";
        Click(box, "Panel/OkCancel_Goods/Btn_Ok");
        // Read from the saved account, so a purchase that changed only the data in memory would
        // fail.
        EXPECT_EQ(Saved().Gold, 1'000'000 - price) << c.button;
        EXPECT_EQ(UAccountData::Inst()->GetCharacterData(id)->*c.level, 4) << c.button;
        popup->OnClose();
        // Lets the close take effect before the next stat opens the popup again.
        Frame();
    }
}

TEST_F(CharacterSelectTest, TooLittleGoldOffersTheShopAndChangesNothing) {
    const int id = Account().SelectCharacterID;
    // One gold short of the price for level 2, the nearest amount that must still be refused.
    Account().Gold = Row(id).GetStatHP_Gold(2) - 1;
    UILP_CharacterSelect* popup = OpenSelect();
    // Calls the step behind the confirmation directly, which shows that the gold is checked there
    // too and not only when the button is pressed.
    popup->_OnLevelUp_HP();
    EXPECT_EQ(Char(id).Level_StatHP, 1);
    EXPECT_EQ(Account().Gold, Row(id).GetStatHP_Gold(2) - 1);
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->T_Body->text, Str("T_POP_GOLDPROCESS"));
}

TEST_F(CharacterSelectTest, LevelCapsDependOnTheSecondPlanetLevel) {
    struct Case {
        int maxPlanetLevel;
        const char* row;
        std::int32_t FCharacterData::*level;
        bool canRaise;
    };
    // All cases start at level 10. With a planet level of 1 nothing can be raised; with 2, HP and
    // skill power can go on, while attack speed stays capped.
    for (const Case& c : {Case{1, "StatHP", &FCharacterData::Level_StatHP, false},
                          Case{1, "StatMoveSpeed", &FCharacterData::Level_StatMoveSpeed, false},
                          Case{2, "StatHP", &FCharacterData::Level_StatHP, true},
                          Case{2, "StatCoolTime", &FCharacterData::Level_StatSkillPower, true},
                          Case{2, "StatAttackSpeed", &FCharacterData::Level_StatAttackSpeed, false}}) {
        Account().MaxPlanetLevel = c.maxPlanetLevel;
        Char(Account().SelectCharacterID).*c.level = 10;
        UILP_CharacterSelect* popup = OpenSelect();
        const std::string button = std::string("Panel/Right/Stats/") + c.row + "/Btn_LvUp";
        EXPECT_EQ(Shown(popup, button), c.canRaise) << c.maxPlanetLevel << " " << c.row;
        if (c.canRaise) Click(popup, button);
        // A capped stat shows no button and is not clicked, so no box may be open either.
        EXPECT_EQ(LastBox() != nullptr, c.canRaise) << c.maxPlanetLevel << " " << c.row;
        // Clears the popup and box before the next case, whose check for a missing box would
        // otherwise find this one.
        ui->OnChangeScene();
        Frame();
        // Back to the starting level, so the raised stat does not leak into the next case.
        Char(Account().SelectCharacterID).*c.level = 1;
    }
}

TEST_F(CharacterSelectTest, TheResetFeeRoundsHalfToEvenThenUpToWholeCrystals) {
    UILP_CharacterSelect* popup = OpenSelect();
    // No refund costs nothing and 1000 gold cost 1 crystal. A plain round-up per thousand would
    // make 1001 cost 2, but the rounding before it drops the odd gold and leaves 1; 1003 is enough
    // to reach 2.
    for (auto [refund, fee] : {std::pair<std::int64_t, std::int64_t>{0, 0}, {1000, 1}, {1001, 1}, {1003, 2}, {1999, 2}})
        EXPECT_EQ(popup->CalcResetCristal(refund), fee) << refund;
}

TEST_F(CharacterSelectTest, TheCrystalResetRefundsEveryGoldSpentOnTheStats) {
    const int id = Account().SelectCharacterID;
    const auto& row = Row(id);
    FCharacterData& data = Char(id);
    data.Level_StatHP = 4;
    data.Level_StatMoveSpeed = 3;
    // Levels start at 1, so HP at 4 means the prices of levels 2, 3 and 4 were paid, and move
    // speed at 3 means those of 2 and 3.
    const std::int64_t spent = row.GetStatHP_Gold(2) + row.GetStatHP_Gold(3) + row.GetStatHP_Gold(4) +
                               row.GetStatMoveSpeed(2)->LevelupGold + row.GetStatMoveSpeed(3)->LevelupGold;
    // A small starting amount shows that the refund is added to the gold and does not replace it.
    Account().Gold = 7;
    Account().Cristal = 50;
    UILP_CharacterSelect* popup = OpenSelect();
    EXPECT_TRUE(Shown(popup, "Panel/Right/Btn_ResetStat"));
    Click(popup, "Panel/Right/Btn_ResetStat");
    const std::int64_t fee = popup->CalcResetCristal(spent);
    EXPECT_EQ(popup->GetResetStat_ReturnGold(), spent);
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->T_GoldValue->text, std::to_string(fee));
    Click(LastBox(), "Panel/OkCancel_Goods/Btn_Ok");
    const FAccountData& saved = Saved();
    EXPECT_EQ(saved.Gold, 7 + spent);
    EXPECT_EQ(saved.Cristal, 50 - fee);
    // Five stats at level 1 add up to 5; as no level lies below 1, a larger sum would mean that
    // one was left raised.
    const FCharacterData& after = *UAccountData::Inst()->GetCharacterData(id);
    EXPECT_EQ(after.Level_StatHP + after.Level_StatAttackPower + after.Level_StatAttackSpeed +
                  after.Level_StatMoveSpeed + after.Level_StatSkillPower,
              5);
    EXPECT_FALSE(Shown(popup, "Panel/Right/Btn_ResetStat")) << "nothing left to reset";
}

TEST_F(CharacterSelectTest, AResetWithoutTheFeeChangesNothing) {
    const int id = Account().SelectCharacterID;
    Char(id).Level_StatHP = 6;
    Account().Cristal = 0;
    Account().Gold = 3;
    UILP_CharacterSelect* popup = OpenSelect();
    // Opens the reset and works out its fee, which must be above 0 or an empty crystal account
    // would be enough.
    popup->OnResetStat();
    ASSERT_GT(popup->GetResetStat_NeedCristal(), 0);
    // The confirmed step is called directly and has to check the crystals again before it touches
    // any level.
    popup->_OnOkResetStat();
    EXPECT_EQ(Char(id).Level_StatHP, 6);
    EXPECT_EQ(Account().Gold, 3);
    EXPECT_EQ(LastBox()->T_Body->text, Str("T_POP_ZEMPROCESS"));
}

TEST_F(CharacterSelectTest, ACharacterNotOwnedIsOfferedInTheShopInsteadOfSelectedOrRaised) {
    auto& list = Account().CharacterDataList;
    ASSERT_GE(list.size(), 2u);
    // The list is a reference into the account, so this takes the second character away from the
    // player before the popup reads it.
    list[1].bOpenCharacter = false;
    Account().Gold = 1'000'000;
    UILP_CharacterSelect* popup = OpenSelect();
    // The popup starts on the selected character, so one step forward leads to the second entry.
    popup->OnNextCharacter();
    EXPECT_EQ(popup->GetDispCharacterTableID(), list[1].CharacterTableID);
    EXPECT_EQ(popup->T_SelectBtn->text, Str("T_POP_PURCHASE"));
    // Gold is plentiful here, so the refusal can only come from the missing ownership.
    popup->OnLevelUp_HP();
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->T_Body->text, Str("T_POP_Purchase_Move"));
    EXPECT_EQ(list[1].Level_StatHP, 1);
    EXPECT_EQ(Account().Gold, 1'000'000);

    list[1].bOpenCharacter = true;
    // Closes what is open, so the popup is built again with the character now owned.
    ui->OnChangeScene();
    Frame();
    popup = OpenSelect();
    popup->OnNextCharacter();
    EXPECT_EQ(popup->T_SelectBtn->text, Str("T_POP_SELECT"));
    const int second = list[1].CharacterTableID;
    popup->OnCharacterSelect();
    EXPECT_EQ(Saved().SelectCharacterID, second);
}

TEST_F(CharacterSelectTest, BrowsingWrapsAroundAndShowsTheModelOnItsOwnLayer) {
    const auto& list = Account().CharacterDataList;
    UILP_CharacterSelect* popup = OpenSelect();
    EXPECT_EQ(popup->GetDispCharacterTableID(), Account().SelectCharacterID);
    ASSERT_NE(popup->GetPlayer3D(), nullptr);
    EXPECT_EQ(popup->GetPlayer3D()->layer(), 31);
    // Makes sure the selected character is the first one; only then does one step back wrap to the
    // end of the list and the next step forward return to the start.
    ASSERT_EQ(Account().SelectCharacterID, list.front().CharacterTableID);
    popup->OnPrevCharacter();
    EXPECT_EQ(popup->GetDispCharacterTableID(), list.back().CharacterTableID);
    popup->OnNextCharacter();
    EXPECT_EQ(popup->GetDispCharacterTableID(), list.front().CharacterTableID);
}

}  // namespace

TEST_F(CharacterSelectTest, TheMarkBesideAStatShowsItsExplanationUntilTappedAgainOrAnotherCharacterShows) {
    UILP_CharacterSelect* popup = OpenSelect();
    ASSERT_NE(popup, nullptr);
    // The mark is a toggle and the tip its child, so the state is read from the tip's visibility
    // in the hierarchy.
    qv::Toggle* mark = popup->TG_Info_MoveSpeed.get();
    ASSERT_NE(mark, nullptr);
    qv::GameObject* tip = Child(mark, "Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->activeInHierarchy());
    mark->OnPointerClick(qv::PointerEvent{});
    EXPECT_TRUE(tip->activeInHierarchy());
    EXPECT_EQ(Label(mark, "Tip/Text"), Str("T_UI_STATINFO_MoveSpeed"));
    mark->OnPointerClick(qv::PointerEvent{});
    EXPECT_FALSE(tip->activeInHierarchy());
    // Opened a third time on purpose: the change of character has to close a tip that is showing.
    mark->OnPointerClick(qv::PointerEvent{});
    popup->OnNextCharacter();
    EXPECT_FALSE(tip->activeInHierarchy()) << "a new character starts with every explanation closed";
}
