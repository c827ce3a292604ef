/*
 * Checks how loading a table from CSV text ends and what it reports. The texts live in memory and
 * reach a table through the source that Texts builds; the name of a text becomes the file name in
 * reports, so "Ability" shows up as Ability.csv. A LogCapture is opened before the call whose
 * reports matter. Two parameterized suites carry most failures: one feeds different bad texts to
 * the Ability table, the other runs the same duplicate and missing-key steps on several tables of
 * an FTableSet.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/StringHash.h"
#include "game/tables/FTableSet.h"
#include "tests/game/tables/TableTestUtil.h"

namespace {

const char* kAbilityHeader = "ID,PREFAB,ICON,STRING,PROP,ITEM_MAX_COUNT,STRING_SUB,SHOW\n";

TEST(TableLoad, StopsAtTheFirstEmptyFirstCellAndAtKeyZero) {
    // Both stop rows are followed by a well-formed row 1003, so ending up with two rows shows that
    // the load stopped there and did not merely skip a line.
    for (const char* stop : {",Ability_Gap,icon,T_X,1,1,T_X,1\n", "0,Ability_Gap,icon,T_X,1,1,T_X,1\n"}) {
        qv::LogCapture log;
        FTable_Ability table;
        const std::string text = std::string(kAbilityHeader) + "1001,A,a,T_A,10,1,T_A_D,1\n1002,B,b,T_B,0,1,T_B_D,0\n" +
                                 stop + "1003,C,c,T_C,5,1,T_C_D,1\n";
        EXPECT_TRUE(table.Init_CSV(Texts({{"Ability", text}}), "Ability"));
        EXPECT_EQ(table.Data.size(), 2u) << stop;
        EXPECT_FALSE(table.IsData(1003));
        // A stop row is a regular end: the load returns true and logs no error, unlike the bad
        // rows further down.
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST(TableLoad, TextColumnsBecomeHashesAndFlagsReadAsOne) {
    FTable_Ability table;
    // STRING_SUB is empty here while SHOW after it still reads 1, so an empty cell keeps its place
    // and does not shift the ones behind it.
    ASSERT_TRUE(table.Init_CSV(Texts({{"Ability", std::string(kAbilityHeader) + "1001,Stat_HP,Icon_HP,T_A,10,2,,1\n"}}),
                               "Ability"));
    const FTable_Ability::INFO* info = table.Get(1001);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->NameHash, qv::StringHash("T_A"));
    EXPECT_EQ(info->DescriptionHash, qv::StringHash(""));
    EXPECT_EQ(info->AbilityPrefab, "Stat_HP");
    EXPECT_EQ(info->ShuffleProp, 10);
    EXPECT_EQ(info->MaxHaveCount, 2);
    EXPECT_TRUE(info->ShowManual);
}

// One bad Ability text and its expected outcome. location runs on past the position into the
// message, and it is matched as part of a report, so what surrounds it stays free.
struct LoadFailure {
    const char* name;
    const char* text;
    const char* location;  // file:row:column
    std::size_t kept;      // rows loaded before the bad one
};

class TableLoadFailureTest : public testing::TestWithParam<LoadFailure> {};

TEST_P(TableLoadFailureTest, EndsTheLoadNamingFileRowAndColumn) {
    qv::LogCapture log;
    FTable_Ability table;
    EXPECT_FALSE(table.Init_CSV(Texts({{"Ability", GetParam().text}}), "Ability"));
    // Rows read before the bad one stay in the table. In the NotANumber case row 1 is the header,
    // row 2 loads and row 3 fails on PROP, which leaves 1.
    EXPECT_EQ(table.Data.size(), GetParam().kept);
    EXPECT_TRUE(log.Contains(GetParam().location)) << testing::PrintToString(log.Errors());
}

// A column the header lacks is reported at row 2, the first data row, with nothing kept. The last
// argument turns name into part of the test name, so it must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Ability, TableLoadFailureTest,
    testing::Values(
        LoadFailure{"NotANumber",
                    "ID,PREFAB,ICON,STRING,PROP,ITEM_MAX_COUNT,STRING_SUB,SHOW\n1,a,a,T,1,1,T,1\n2,b,b,T,lots,1,T,1\n",
                    "Ability.csv:3:PROP: \"lots\" is not a whole number", 1},
        LoadFailure{"MissingColumn", "ID,PREFAB,ICON,STRING,PROP,STRING_SUB,SHOW\n1,a,a,T,1,T,1\n",
                    "Ability.csv:2:ITEM_MAX_COUNT: the header has no column", 0},
        LoadFailure{"Duplicate",
                    "ID,PREFAB,ICON,STRING,PROP,ITEM_MAX_COUNT,STRING_SUB,SHOW\n1,a,a,T,1,1,T,1\n1,b,b,T,1,1,T,1\n",
                    "Ability.csv:3:ID: duplicate key", 1}),
    [](const testing::TestParamInfo<LoadFailure>& info) { return std::string(info.param.name); });

TEST(TableLoad, MissingColumnUsesTheReaderMessage) {
    qv::LogCapture log;
    FTable_Ability table;
    table.Init_CSV(Texts({{"Ability", "ID,PREFAB\n1,a\n"}}), "Ability");
    EXPECT_TRUE(log.Contains("Assert : Ability.csv: key 값 없음 : ICON ["));
    EXPECT_EQ(table.Data.size(), 0u);
}

TEST(TableLoad, MissingTextIsReported) {
    qv::LogCapture log;
    FTable_Buff table;
    EXPECT_FALSE(table.Init_CSV(Texts({}), "buff"));
    EXPECT_TRUE(log.Contains("\"buff\" not found"));
}

// One case per table: a text with a duplicate key, the exact duplicate message, and the lookup of a missing key
// with its exact message (empty when the table answers a miss silently).
struct TableMessages {
    const char* name;
    const char* text;  // the key of the second data row repeats the first
    const char* duplicate;
    // Taking the whole set lets one parameter type serve tables whose functions differ, such as
    // Init_CSV_Base or the two-part key of Monster.
    std::function<bool(FTableSet&, const FTableSource&)> load;
    std::function<bool(const FTableSet&)> lookupMissing;  // true when the lookup answered none
    const char* missing;
};

class TableMessagesTest : public testing::TestWithParam<TableMessages> {};

TEST_P(TableMessagesTest, DuplicateAndMissingKeyMessages) {
    const TableMessages& c = GetParam();
    FTableSet tables;
    {
        // This capture ends with the inner block, so the count of 1 expected from the lookup below
        // cannot include the duplicate report.
        qv::LogCapture log;
        EXPECT_FALSE(c.load(tables, Texts({{"t", c.text}})));
        ASSERT_FALSE(log.Errors().empty());
        // rfind with start position 0 can match only at the front, so this tests for a prefix. It
        // stops after the row because the column name that follows differs between tables.
        EXPECT_EQ(log.Errors()[0].rfind(std::string("Assert : ") + c.duplicate + " (t.csv:3:", 0), 0u)
            << log.Errors()[0];
    }
    qv::LogCapture log;
    EXPECT_TRUE(c.lookupMissing(tables));
    if (std::string_view(c.missing).empty()) {
        EXPECT_TRUE(log.Errors().empty());
    } else {
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0].rfind(std::string("Assert : ") + c.missing + " [", 0), 0u) << log.Errors()[0];
    }
}

// Row 2 of each text holds a key and row 3 repeats it. Monster joins id and level into one key, id
// * 100 + level, so a lookup of 12 at level 4 reports 1204, while its duplicate message prints 12
// and 3 apart. String is probed with a plain number as the hash, and its report prints that
// number.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableMessagesTest,
    testing::Values(
        TableMessages{"Ability", "ID,PREFAB,ICON,STRING,PROP,ITEM_MAX_COUNT,STRING_SUB,SHOW\n5,a,,,,,,\n5,b,,,,,,\n",
                      "[Table : Ability] ID =5 @@  ID 중복",
                      [](FTableSet& t, const FTableSource& s) { return t.Ability.Init_CSV(s, "t"); },
                      [](const FTableSet& t) { return t.Ability.Get(77) == nullptr; },
                      "[Table : Ability] 없는 데이터 접근 77"},
        TableMessages{
            "Buff",
            "BUFF_ID,STRING,BUFF_ICON,BUFF_CLASS,EFF_START,EFF_END,BUFF_TYPE,OVERLAP,BUFF_VALUE01,BUFF_VALUE02,TIME,"
            "CYCLE,SKILL_ABLE\n9,,,1,,,600,0,0.1,0,5,0,0\n9,,,1,,,600,0,0.1,0,5,0,0\n",
            "[Table : Buff] ID =9 @@  ID 중복",
            [](FTableSet& t, const FTableSource& s) { return t.Buff.Init_CSV(s, "t"); },
            [](const FTableSet& t) { return t.Buff.Get(8) == nullptr; }, "[Table : Buff] 없는 데이터 접근 8"},
        TableMessages{
            "Character",
            "CHARACTER_ID,LOCK,GOODS_TYPE,GOODS_VALUE,CHARACTER_PREPEP,CHARACTER_IMG,NAME,SKILL_ICON,SKILL_NAME,"
            "SKILL_DESC,PURCHASE_STRING,INCREASE_HP,INCREASE_ATK,INCREASE_SKILL,INCREASE_GOLD\n"
            "3,0,0,0,,,,,,,,0.1,0.1,0.1,0.2\n3,0,0,0,,,,,,,,0.1,0.1,0.1,0.2\n",
            "[Table : Character] 3 중복",
            [](FTableSet& t, const FTableSource& s) { return t.Character.Init_CSV_Base(s, "t"); },
            [](const FTableSet& t) { return t.Character.Get(4) == nullptr; },
            "[Table : Character ID] 없는 데이터 접근 4"},
        TableMessages{"PlayerExp", "LEVEL,EXP\n2,10\n2,20\n", "[Table : PlayerExp] ID =2 @@  Level 중복",
                      [](FTableSet& t, const FTableSource& s) { return t.PlayerExp.Init_CSV(s, "t"); },
                      [](const FTableSet& t) { return t.PlayerExp.Get(1) == nullptr; },
                      "[Table : PlayerExp] 없는 데이터 접근 1"},
        TableMessages{"Monster",
                      "MONSTER_ID,LEVEL,MONSTER_TYPE,TREASUREBOX,EXP,PREPEP,HP,ATK_DAM,ATK_SPEED,ATK_RANGE,MOVE_SPEED,"
                      "HIT_MOTION_RATE,ATK_SUCCESS_PROB,PROJEC_SPEED,DROP_ITEM_ID,LVUP_ACTION,SLOT_ANIM\n"
                      "12,3,1,0,1,M,1,1,1,1,1,1,1,1,0,0,0\n12,3,1,0,1,M,1,1,1,1,1,1,1,1,0,0,0\n",
                      "[Table : Monster uniqID] 12 or 3 중복",
                      [](FTableSet& t, const FTableSource& s) { return t.Monster.Init_CSV(s, "t"); },
                      [](const FTableSet& t) { return t.Monster.Get(12, 4) == nullptr; },
                      "[Table : Monster ID] 없는 데이터 접근 1204"},
        TableMessages{
            "RemoteActor",
            "ID,Prefab,SocketName,SocketOwner,Position,Position_Location,Rotation\n7,P,,0,1,2,1\n7,P,,0,1,2,1\n",
            "[Table : RemoteActor] ID =7 @@  ID 중복",
            [](FTableSet& t, const FTableSource& s) { return t.RemoteActor.Init_CSV(s, "t"); },
            [](const FTableSet& t) { return t.RemoteActor.Get(6) == nullptr; },
            "[Table : RemoteActor] 없는 데이터 접근 6"},
        TableMessages{"String", "STRING_ID,KR,EN\nT_A,가,a\nT_A,나,b\n", "[Table : String] hash =T_A @@  ID 중복",
                      [](FTableSet& t, const FTableSource& s) { return t._String.Init_CSV(s, "t"); },
                      [](const FTableSet& t) { return t._String.GetByHash(12345) == nullptr; },
                      "[Table : String] 없는 데이터 접근 12345"},
        TableMessages{"Sound", "PREPEP,VOLUME\nhit,0.5\nhit,0.7\n", "[Table : Sound] hash =hit @@  ID 중복",
                      [](FTableSet& t, const FTableSource& s) { return t.Sound.Init_CSV(s, "t"); },
                      [](const FTableSet& t) { return t.Sound.Get("boom") == nullptr; }, ""}),
    [](const testing::TestParamInfo<TableMessages>& info) { return std::string(info.param.name); });

}  // namespace
