/*
 * Checks the CSV text of simulated runs in both directions: a record is formatted into a row, a
 * row is parsed back into a record, and a whole file is put together from the header and its rows.
 * Sample() supplies the filled-in record that most of this builds on. The tests compare exact
 * text, so a change of column order or number format fails here.
 */
#include <gtest/gtest.h>

#include "apps/quorvane-sim/RunsCsv.h"

namespace qvsim {
namespace {

FAutoPlayRunRecord Sample() {
    FAutoPlayRunRecord r;
    // The largest unsigned 64-bit value: a seed that passed through a signed or floating type
    // would come out changed.
    r.Seed = 18446744073709551615ull;
    r.CharacterID = 2;
    r.PlanetLevel = 3;
    r.StatLevel = 10;
    r.Cleared = true;
    r.StageLevelReached = 2;
    r.GameSeconds = 123.456;
    r.Kills = 87;
    r.DamageTaken = 1234;
    r.Deaths = 2;
    r.Continues = 1;
    r.GoldBanked = 5678;
    // 1005 is there twice on purpose: repeated picks and their order must survive.
    r.AbilitiesChosen = {1005, 1019, 1005};
    return r;
}

TEST(RunsCsvTest, ARunIsOneRowOfFixedFormat) {
    EXPECT_EQ(RunsCsvHeader(),
              "seed,character,planet,stat_level,cleared,stage_level,game_seconds,kills,damage_taken,deaths,continues,gold,"
              "abilities");
    EXPECT_EQ(FormatRunRow(Sample()), "18446744073709551615,2,3,10,1,2,123.46,87,1234,2,1,5678,1005 1019 1005");
    // A default record writes zeros, and its empty ability list still leaves the closing comma, so
    // the column count stays the same.
    FAutoPlayRunRecord lost;
    lost.Seed = 7;
    EXPECT_EQ(FormatRunRow(lost), "7,0,0,0,0,0,0.00,0,0,0,0,0,");
}

TEST(RunsCsvTest, SecondsAreRoundedToHundredthsWithoutNegativeZero) {
    EXPECT_EQ(FormatSeconds(0.004), "0.00");
    // Plain rounding of -0.001 gives negative zero, which printf would show as "-0.00".
    EXPECT_EQ(FormatSeconds(-0.001), "0.00");
    EXPECT_EQ(FormatSeconds(59.999), "60.00");
    // A double holds 1000000.125 exactly, so this is a true tie. It must go up to .13, where
    // rounding half to even would give .12.
    EXPECT_EQ(FormatSeconds(1e6 + 0.125), "1000000.13");
}

TEST(RunsCsvTest, RowsReadBackAsTheyWereWritten) {
    const std::optional<FAutoPlayRunRecord> back = ParseRunRow(FormatRunRow(Sample()));
    ASSERT_TRUE(back);
    // Compared as text because the row keeps only hundredths: 123.456 comes back as 123.46.
    EXPECT_EQ(FormatRunRow(*back), FormatRunRow(Sample()));
    EXPECT_EQ(back->AbilitiesChosen, Sample().AbilitiesChosen);
    EXPECT_NEAR(back->GameSeconds, 123.46, 1e-9);
}

TEST(RunsCsvTest, BrokenRowsDoNotRead) {
    // In turn: no text, too few fields, a seed that is no number, a cleared flag of 2, a double
    // space between abilities, and one field too many.
    for (const char* row : {"", "1,2,3", "x,2,3,10,1,2,1.00,87,1234,0,0,5678,", "1,2,3,10,2,2,1.00,87,1234,0,0,5678,",
                            "1,2,3,10,1,2,1.00,87,1234,0,0,5678,1005  1019", "1,2,3,10,1,2,1.00,87,1234,0,0,5678,,"})
        EXPECT_FALSE(ParseRunRow(row)) << row;
}

TEST(RunsCsvTest, TheFileIsTheHeaderThenTheRowsInOrder) {
    FAutoPlayRunRecord second = Sample();
    second.Seed = 5;
    // The last row ends in a newline too.
    EXPECT_EQ(FormatRunsCsv({Sample(), second}),
              RunsCsvHeader() + "\n" + FormatRunRow(Sample()) + "\n" + FormatRunRow(second) + "\n");
}

}  // namespace
}  // namespace qvsim
