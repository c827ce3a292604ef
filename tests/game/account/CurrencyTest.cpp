/*
 * Checks how gold, crystals and energy are paid in: amounts are bounded, gold rewards are scaled
 * by the planet level, and the player is told in a message box. Rewards go from FGoods through the
 * account manager to the save file, which a reload then confirms.
 */
#include "tests/game/account/AccountTestFixture.h"

#include "game/tables/FGoods.h"

namespace {

using CurrencyTest = AccountTest;

TEST_F(CurrencyTest, GoldAndCrystalsStayBetweenZeroAndTheCap) {
    // Owned amounts stay within 0 and 9999999999. Going below zero is reported, while hitting the
    // cap is silent. In the last case 10 + INT64_MAX does not fit in 64 bits, so the bound must be
    // applied without forming that sum.
    struct Case {
        const char* name;
        std::int64_t start;
        std::int64_t add;
        std::int64_t stored;
        bool reported;
    } cases[] = {
        {"spending more than owned", 300, -500, 0, true},
        {"spending", 300, -100, 200, false},
        {"past the cap", 9'999'999'000, 5'000, 9'999'999'999, false},
        {"a huge amount does not wrap", 10, INT64_MAX, 9'999'999'999, false},
    };
    int goldChanges = 0, cristalChanges = 0;
    Account().ChangedGoldDelegate += [&] { ++goldChanges; };
    Account().ChangedCristalDelegate += [&] { ++cristalChanges; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Account().SetGold(c.start);
        Account().SetCristal(c.start);
        qv::LogCapture log;
        Account().AddGold(c.add);
        Account().AddCristal(c.add);
        EXPECT_EQ(Account().GetAccountData().Gold, c.stored);
        EXPECT_EQ(Account().GetAccountData().Cristal, c.stored);
        EXPECT_EQ(log.Count(qv::LogLevel::Error), c.reported ? 2 : 0);
    }
    // Four cases, each with one set and one add, make eight notices per currency; bounded amounts
    // notify too.
    EXPECT_EQ(goldChanges, 8);
    EXPECT_EQ(cristalChanges, 8);
}

TEST_F(CurrencyTest, MoneyRateGrowsWithThePlanetLevel) {
    FAccountData& data = Account().GetAccountData();
    data.CurPlanetLevel = 3;
    data.MaxPlanetLevel = 5;
    // Both values fit 1 + 1.5 × (level − 1): level 3 gives 4 and level 5 gives 7.
    EXPECT_FLOAT_EQ(Account().GetMoneyRate_ByCurPlanetLevel(), 4.0f);
    EXPECT_FLOAT_EQ(Account().GetMoneyRate_ByMaxPlanetLevel(), 7.0f);
}

TEST_F(CurrencyTest, RewardsPayTheGoodsAndTellThePlayer) {
    struct Case {
        eGOODS_TYPE type;
        int amount;
        int maxPlanet;
        std::int64_t gold, cristal;
        int play;
        const char* message;
    } cases[] = {
        {eGOODS_TYPE::Gold, 25, 3, 100, 0, 50, "You received 100 Gold!"},
        {eGOODS_TYPE::Gold, 5, 2, 12, 0, 50, "You received 12 Gold!"},  // 12.5 goes to the even neighbour
        {eGOODS_TYPE::Cristal, 30, 3, 0, 30, 50, "You received 30 Crystals!"},
        {eGOODS_TYPE::Play, 20, 3, 0, 0, 70, "You received 20 Energy!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FAccountData& data = Account().ReloadAccountData();
        data.MaxPlanetLevel = c.maxPlanet;
        data.Gold = data.Cristal = 0;
        data.Play = 50;
        qv::LogCapture log;
        FGoods{c.type, c.amount}.DoReward(true, true);
        EXPECT_EQ(data.Gold, c.gold);
        EXPECT_EQ(data.Cristal, c.cristal);
        EXPECT_EQ(data.Play, c.play);
        EXPECT_EQ(LastMessageBox(), c.message);
        // Saved: the next load sees the reward.
        EXPECT_EQ(Account().ReloadAccountData().Gold, c.gold);
    }
}

TEST_F(CurrencyTest, NoGoodsPayNothingAndSayNothing) {
    Account().GetAccountData();
    qv::LogCapture log;
    // The marker box would no longer be the newest if empty goods opened one. Account() has to run
    // first, because it creates the UI manager used here.
    UI_Manager::Inst()->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::Done, "before", nullptr, nullptr);
    FGoods{}.DoReward(true, true);
    EXPECT_EQ(LastMessageBox(), "before");
    EXPECT_EQ(Account().GetAccountData().Gold, 0);
}

}  // namespace
