/*
 * Pins down the text format of the runs file: column order, number formats, empty cells and the
 * rows the reader must refuse. Sample supplies a record with awkward values, which is written out,
 * compared with literal text and read back. The header, the row writer and the row parser have to
 * agree on the columns, so a new column means changing the expected texts here as well.
 */
#include <gtest/gtest.h>

#include "apps/quorvane-sim/RunsCsv.h"

namespace qvsim {
namespace {

FAutoPlayRunRecord Sample() {
    FAutoPlayRunRecord r;
    // The largest 64-bit value; passing through a signed or floating-point number would change it.
    r.Seed = 18446744073709551615ull;
    r.CharacterID = 2;
    r.PlanetLevel = 3;
    r.StatLevel = 10;
    r.StatLevels = {10, 12, 10, 9, 10};
    r.Cleared = true;
    r.StageLevelReached = 2;
    r.GameSeconds = 123.456;
    r.Kills = 87;
    r.DamageTaken = 1234;
    r.Deaths = 2;
    r.Continues = 1;
    r.GoldBanked = 5678;
    // A repeated choice in the order it was made: the row keeps both the order and the second
    // 1005, while the monsters below come out sorted.
    r.AbilitiesChosen = {1005, 1019, 1005};
    r.BossFightSeconds = 41.5;
    r.SurvivorsAtBoss = 3;
    r.IdleSeconds = 12.25;
    r.PicksBeforeBoss = 7;
    r.FirstSightSeconds = 1.5;
    r.LongestEmptySeconds = 4;
    r.QuickDeaths = 1;
    r.MonstersMet = {190101, 100101, 110101};
    r.Account = 4;
    r.AccountRun = 17;
    // Too large for 32 bits, so a narrower type on the way to the text would show.
    r.AccountGold = 9999999999;
    r.AccountCristal = 990;
    r.EnergyWaitSeconds = 120.5;
    r.ClockStartSeconds = 3600;
    r.ClockEndSeconds = 3850.25;
    return r;
}

TEST(RunsCsvTest, ARunIsOneRowOfFixedFormat) {
    EXPECT_EQ(RunsCsvHeader(),
              "seed,character,planet,stat_level,stat_levels,cleared,stage_level,game_seconds,kills,damage_taken,deaths,"
              "continues,gold,boss_fight_s,survivors_at_boss,idle_s,picks_before_boss,first_sight_s,longest_empty_s,"
              "quick_deaths,account,account_run,account_gold,account_cristal,energy_wait_s,clock_start_s,clock_end_s,"
              "monsters_met,abilities");
    EXPECT_EQ(FormatRunRow(Sample()),
              "18446744073709551615,2,3,10,10 12 10 9 10,1,2,123.46,87,1234,2,1,5678,41.50,3,12.25,7,1.50,4.00,1,"
              "4,17,9999999999,990,120.50,3600.00,3850.25,100101 110101 190101,1005 1019 1005");
    // A record left at its defaults. Its first sight is an empty cell rather than 0.00, the
    // account run is 1, and both lists at the end are empty.
    FAutoPlayRunRecord lost;
    lost.Seed = 7;
    EXPECT_EQ(FormatRunRow(lost),
              "7,0,0,0,0 0 0 0 0,0,0,0.00,0,0,0,0,0,0.00,0,0.00,0,,0.00,0,0,1,0,0,0.00,0.00,0.00,,");
}

TEST(RunsCsvTest, SecondsAreRoundedToHundredthsWithoutNegativeZero) {
    EXPECT_EQ(FormatSeconds(0.004), "0.00");
    // Plain rounding would leave a negative zero and print `-0.00`.
    EXPECT_EQ(FormatSeconds(-0.001), "0.00");
    EXPECT_EQ(FormatSeconds(59.999), "60.00");
    // 0.125 is exact in binary, so this is a true half: it must go up to .13, where rounding to
    // the even digit would give .12.
    EXPECT_EQ(FormatSeconds(1e6 + 0.125), "1000000.13");
}

TEST(RunsCsvTest, RowsReadBackAsTheyWereWritten) {
    const std::optional<FAutoPlayRunRecord> back = ParseRunRow(FormatRunRow(Sample()));
    ASSERT_TRUE(back);
    // Compared as text, because the record itself loses digits: 123.456 is written as 123.46 and
    // comes back as that.
    EXPECT_EQ(FormatRunRow(*back), FormatRunRow(Sample()));
    EXPECT_EQ(back->AbilitiesChosen, Sample().AbilitiesChosen);
    EXPECT_EQ(back->MonstersMet, Sample().MonstersMet);
    EXPECT_NEAR(back->GameSeconds, 123.46, 1e-9);
}

TEST(RunsCsvTest, BrokenRowsDoNotRead) {
    const std::string head = "1,2,3,10,",
                      tail = ",2,1.00,87,1234,0,0,5678,0.00,0,0.00,0,,0.00,0,0,1,0,0,0.00,0.00,0.00,,";
    const std::string good = head + "1 1 1 1 1,1" + tail;
    // Proves the unbroken row readable first, so the refusals below are due to the one thing
    // changed in each row.
    ASSERT_TRUE(ParseRunRow(good));
    // The third row puts x in place of the seed. Further down come a double space within a list,
    // an x as first sight, which may be empty but not a word, and one column too many.
    for (const std::string& row :
         {std::string(), std::string("1,2,3"), std::string("x").append(good, 1),
          head + "1 1 1 1 1,2" + tail,  // cleared is 0 or 1
          head + "1 1 1 1,1" + tail,    // five stat levels
          head + "1 1 1 1 1 1,1" + tail, good + "1005  1019",
          head + "1 1 1 1 1,1,2,1.00,87,1234,0,0,5678,0.00,0,0.00,0,x,0.00,0,0,1,0,0,0.00,0.00,0.00,,", good + ","})
        EXPECT_FALSE(ParseRunRow(row)) << row;
}

TEST(RunsCsvTest, TheFileIsTheHeaderThenTheRowsInOrder) {
    FAutoPlayRunRecord second = Sample();
    second.Seed = 5;
    // The last row ends with a newline too, so more rows could be appended directly.
    EXPECT_EQ(FormatRunsCsv({Sample(), second}),
              RunsCsvHeader() + "\n" + FormatRunRow(Sample()) + "\n" + FormatRunRow(second) + "\n");
}

}  // namespace
}  // namespace qvsim
