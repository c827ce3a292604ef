/*
 * Checks the energy budget: one free point a minute up to 50, ten points for a play, and a hard
 * limit of 999. A refill depends on the age of LastPlayFreeChargeUT against the fixture's clock,
 * and the periodic check applies it, so the tests set that age and then let engine frames run.
 */
#include "tests/game/account/AccountTestFixture.h"

namespace {

using PlayEnergyTest = AccountTest;

struct RefillCase {
    const char* name;
    int play;
    std::int64_t clockAge;  // how long ago the refill clock was set
    int expectedPlay;
    std::int64_t clockMoved;  // how far the clock is moved forward
};

TEST_F(PlayEnergyTest, TheCheckRefillsOnePointAMinuteUpToTheFreeCap) {
    // 150000 ms are two whole minutes and 30 s: two points are paid and the clock moves by 120000,
    // which leaves the 30 s to count on. When the cap cuts the refill short, the clock is not
    // moved.
    const RefillCase cases[] = {
        {"two points, the rest keeps counting", 45, 150'000, 47, 120'000},
        {"capped at 50, the clock stays", 49, 10 * Minute, 50, 0},
        {"not a whole minute yet", 45, 59'999, 45, 0},
        {"bought energy above the cap", 120, 60 * Minute, 120, 0},
    };
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(c.name);
        FAccountData& data = Account().ReloadAccountData();
        data.Play = c.play;
        data.LastPlayFreeChargeUT = now - c.clockAge;
        const std::int64_t clockBefore = data.LastPlayFreeChargeUT;
        WaitReal(5);
        EXPECT_EQ(data.Play, c.expectedPlay);
        EXPECT_EQ(data.LastPlayFreeChargeUT - clockBefore, c.clockMoved);
    }
}

TEST_F(PlayEnergyTest, ThePartOfAMinuteAlreadyWaitedIsKept) {
    FAccountData& data = Account().GetAccountData();
    data.Play = 45;
    data.LastPlayFreeChargeUT = now - 150'000;
    Step();  // the check runs as the account starts
    ASSERT_EQ(data.Play, 47);
    // The check left the clock 30 s old, so 30 s more complete a minute. A clock set to the
    // present there would still show 47.
    now += 30'000;
    WaitReal(5);
    EXPECT_EQ(data.Play, 48);
}

TEST_F(PlayEnergyTest, SpendingBelowTheCapRestartsTheRefillClock) {
    FAccountData& data = Account().GetAccountData();
    data.Play = 50;
    // At the cap the clock can be long out of date. Unless spending restarts it, these ten old
    // minutes would pay the ten points straight back.
    data.LastPlayFreeChargeUT = now - 10 * Minute;
    now += 7'000;
    Account().ConsumePlay();
    EXPECT_EQ(data.Play, 40);
    EXPECT_EQ(data.LastPlayFreeChargeUT, now);

    // 110 is still above the free cap, so no refill is due and the clock stays.
    data.Play = 120;
    const std::int64_t clock = data.LastPlayFreeChargeUT;
    Account().ConsumePlay();
    EXPECT_EQ(data.Play, 110);
    EXPECT_EQ(data.LastPlayFreeChargeUT, clock);
}

TEST_F(PlayEnergyTest, ARefillIsSaved) {
    FAccountData& data = Account().GetAccountData();
    data.Play = 10;
    data.LastPlayFreeChargeUT = now - 3 * Minute;
    Step();
    FAccountData onDisk;
    FLocalSaveFile file("00000000.adat", "1.1.0");
    ASSERT_EQ(file.Load(onDisk), FLocalSaveFile::eLOAD_RESULT::Loaded);
    EXPECT_EQ(onDisk.Play, 13);
}

TEST_F(PlayEnergyTest, SettingIsBoundedAndNotified) {
    int notified = 0;
    Account().ChangedPlayDelegate += [&] { ++notified; };
    struct Case {
        int set;
        int stored;
        bool reported;
    } cases[] = {{1200, 999, false}, {-5, 0, true}, {30, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        qv::LogCapture log;
        Account().SetPlay(c.set);
        EXPECT_EQ(Account().GetAccountData().Play, c.stored);
        EXPECT_EQ(log.Contains("Assert !! ["), c.reported);
    }
    EXPECT_EQ(notified, 3);
    // 30 − 25 leaves 5, too little for a play; 5 more make exactly 10, which is enough.
    Account().AddPlay(-25);
    EXPECT_FALSE(Account().IsEnableConsumePlay());
    Account().AddPlay(5);
    EXPECT_TRUE(Account().IsEnableConsumePlay());
}

}  // namespace
