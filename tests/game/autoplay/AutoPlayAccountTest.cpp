/*
 * Checks how the automatic player spends an account's gold on stat levels and how long it waits
 * for play energy. The fixture loads the shipped tables and selects character 1; each test then
 * sets gold, levels or energy by hand and compares the outcome with prices taken from the same
 * tables, so a change of prices does not break the tests.
 */
#include <gtest/gtest.h>

#include "game/account/FCharacterStatRules.h"
#include "game/autoplay/FAutoPlayAccountSetup.h"
#include "tests/game/account/AccountTestFixture.h"

namespace {

// The shipped character and stat tables under the account fixture's clock and save folder.
class AutoPlayAccountTest : public AccountTest {
protected:
    AutoPlayAccountTest() {
        FTableSet& tables = *UTableManager::Inst();
        // Emptied first, so that nothing loaded by an earlier test is mixed with the shipped
        // tables.
        tables = FTableSet{};
        tables.Load(FTableSource::FromFolder(std::filesystem::path(QV_ASSETS_DIR) / "Datatable"));
        // A constructor cannot use the ASSERT macros, so a failed load does not stop here; the
        // gold tests check row and character themselves before using them.
        EXPECT_TRUE(tables.IsComplete()) << tables.FailureText();
        row = tables.Character.Get(1);
        character = Account().GetCharacterData(1);
        Account().GetAccountData().SelectCharacterID = 1;
    }
    // The price of the step that reaches this level: going from 1 to 2 costs Price(stat, 2).
    std::int64_t Price(int stat, int level) const { return FCharacterStatRules::Stat(stat).Gold(*row, level); }
    int Level(int stat) const { return character->*FCharacterStatRules::Stat(stat).Level; }

    const FTable_Character::INFO* row = nullptr;
    FCharacterData* character = nullptr;
};

TEST_F(AutoPlayAccountTest, GoldBuysTheCheapestAllowedLevelAgainAndAgain) {
    ASSERT_TRUE(row && character);
    std::int64_t secondLevels = 0, cheapestThird = INT64_MAX;
    for (int stat = 0; stat < FCharacterStatRules::StatCount; ++stat) {
        secondLevels += Price(stat, 2);
        cheapestThird = std::min(cheapestThird, Price(stat, 3));
    }
    // Enough for the second level of all five stats and one gold short of the cheapest third
    // level. Buying must stop after five with exactly that remainder.
    Account().SetGold(secondLevels + cheapestThird - 1);
    EXPECT_EQ(BuyStatLevelsAsGoldAllows(Account()), 5);
    for (int stat = 0; stat < FCharacterStatRules::StatCount; ++stat) EXPECT_EQ(Level(stat), 2) << stat;
    EXPECT_EQ(Account().GetAccountData().Gold, cheapestThird - 1);
}

TEST_F(AutoPlayAccountTest, CappedStatsAreNotBoughtUntilTheSecondPlanetLiftsTheirCap) {
    ASSERT_TRUE(row && character);
    for (int stat = 0; stat < FCharacterStatRules::StatCount; ++stat)
        character->*FCharacterStatRules::Stat(stat).Level = FCharacterStatRules::CappedStatLevel;
    Account().SetGold(UAccountData::MaxGoodsCount);
    EXPECT_EQ(BuyStatLevelsAsGoldAllows(Account()), 0);

    Account().GetAccountData().MaxPlanetLevel = 2;
    // Pays for one more level of each of the three stats whose cap is lifted. Buying the cheapest
    // first may take two levels of one stat instead, so the checks ask for at least three and tie
    // the sum of levels to the number bought.
    Account().SetGold(Price(0, 11) + Price(1, 11) + Price(4, 11));
    const int bought = BuyStatLevelsAsGoldAllows(Account());
    EXPECT_GE(bought, 3);
    EXPECT_EQ(Level(0) + Level(1) + Level(4), 3 * FCharacterStatRules::CappedStatLevel + bought);
    EXPECT_EQ(Level(2), FCharacterStatRules::CappedStatLevel);  // attack and move speed stay at the cap
    EXPECT_EQ(Level(3), FCharacterStatRules::CappedStatLevel);
    // Buying may end only when none of the open stats has a next level that the remaining gold
    // could pay.
    for (const int stat : {0, 1, 4}) EXPECT_LT(Account().GetAccountData().Gold, Price(stat, Level(stat) + 1)) << stat;
}

TEST_F(AutoPlayAccountTest, ThePlayerWaitsUntilTheFreeRefillPaysAStage) {
    FAccountData& data = Account().GetAccountData();
    const struct {
        int play;
        std::int64_t clockAge;
        std::int64_t wait;
    } cases[] = {
        {5, 30'000, 5 * Minute - 30'000},  // five points short, half a minute of the first already run
        {9, 0, Minute},
        {10, 0, 0},
        {49, 0, 0},
    };
    for (const auto& c : cases) {
        data.Play = c.play;
        // Puts the last free refill clockAge milliseconds into the past, so that part of the
        // current minute is already used up.
        data.LastPlayFreeChargeUT = now - c.clockAge;
        EXPECT_EQ(PlayEnergyWaitMs(Account()), c.wait) << c.play;
    }
    // After that wait the account's own check refills just enough.
    data.Play = 5;
    data.LastPlayFreeChargeUT = now - 30'000;
    // 270 s on top of the 30 s already run make five minutes, which are five points: 5 + 5 reaches
    // the price of one stage.
    now += PlayEnergyWaitMs(Account());
    WaitReal(5);
    EXPECT_EQ(data.Play, Account().ConsumePlayCountPerPlay);
}

}  // namespace
