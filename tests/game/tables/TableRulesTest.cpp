/*
 * Checks the rules single tables apply to their rows: how keys are formed, how weighted draws pick
 * a row, how character stats grow past level 10, how a language is chosen and which misses are
 * reported. The tables are small and come from in-memory texts. A draw takes an optional function
 * that receives the total weight and returns a number; FixedDraw supplies a chosen number, which
 * makes the boundaries testable. A table that needs another one gets it as an argument, as a
 * monster group does with the monster table.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/StringHash.h"
#include "game/tables/FTableSet.h"
#include "tests/game/tables/TableTestUtil.h"

namespace {

const char* kMonsterHeader =
    "MONSTER_ID,LEVEL,MONSTER_TYPE,TREASUREBOX,EXP,PREPEP,HP,ATK_DAM,ATK_SPEED,ATK_RANGE,MOVE_SPEED,HIT_MOTION_RATE,"
    "ATK_SUCCESS_PROB,PROJEC_SPEED,DROP_ITEM_ID,LVUP_ACTION,SLOT_ANIM\n";

FTable_Monster Monsters(const std::string& rows) {
    FTable_Monster table;
    // EXPECT is used because the ASSERT macros return without a value and so compile only in
    // functions returning void. After a failed load the table is still returned.
    EXPECT_TRUE(table.Init_CSV(Texts({{"monster_id", kMonsterHeader + rows}}), "monster_id"));
    return table;
}

TEST(MonsterTable, KeyCombinesIdAndLevelAndZeroProjectileSpeedReadsAsOne) {
    // The first two rows share id 12 but differ in level, so they are separate records: 12 * 100 +
    // 3 = 1203 and 12 * 100 + 5 = 1205. PROJEC_SPEED is 0 in one and empty in the other, and both
    // must read as rate 1.
    FTable_Monster table = Monsters(
        "12,3,1,0,5,Slime,100,10,1,2,1,0.5,0.8,0,0,0,0\n12,5,1,0,5,Slime,100,10,1,2,1,0.5,0.8,,0,0,0\n"
        "13,1,2,0,5,Bat,100,10,1,2,1,0.5,0.8,1.5,0,1,2\n");
    EXPECT_TRUE(table.Data.Contains(1203));
    EXPECT_TRUE(table.IsData(12, 3));
    EXPECT_FALSE(table.IsData(12, 4));
    EXPECT_FLOAT_EQ(table.Get(12, 3)->RemoteActorSpeedRate, 1.0f);
    EXPECT_FLOAT_EQ(table.Get(12, 5)->RemoteActorSpeedRate, 1.0f);
    const FTable_Monster::INFO* bat = table.Get(13, 1);
    EXPECT_FLOAT_EQ(bat->RemoteActorSpeedRate, 1.5f);
    EXPECT_EQ(bat->MonsterType, eMONSTER_TYPE::Elite);
    EXPECT_EQ(bat->ChangedLevelAction, eCHANGED_LEVEL_ACTION::Die);
    EXPECT_EQ(bat->BuffDisplay, eITEM_BUFF_DISPLAY::RandomDisplayNoDebuff);
}

TEST(MonsterTable, LevelZeroEndsTheTable) {
    // The second row has a real id but level 0. Monsters expects the load to succeed, so this is a
    // normal end, and monster 13 after it is not read.
    FTable_Monster table = Monsters(
        "12,1,1,0,5,S,1,1,1,1,1,1,1,1,0,0,0\n12,0,1,0,5,S,1,1,1,1,1,1,1,1,0,0,0\n13,1,1,0,5,S,1,1,1,1,1,1,1,1,0,0,0\n");
    EXPECT_EQ(table.Data.size(), 1u);
}

// Weights 30 and 70: draws 0 to 29 give the first monster, 30 to 99 the second.
TEST(MonsterGroupTable, WeightedDrawBoundaries) {
    FTable_Monster monsters = Monsters("1,2,1,0,5,A,1,1,1,1,1,1,1,1,0,0,0\n2,2,1,0,5,B,1,1,1,1,1,1,1,1,0,0,0\n");
    FTable_MonsterGroup groups;
    ASSERT_TRUE(groups.Init_CSV(Texts({{"g", "MONSTER_GROUP_ID,MONSTER_ID,PROP\n7,1,30\n7,2,70\n8,1,0\n"}}), "g"));
    struct Case {
        std::int64_t r;
        int monster;
    };
    for (Case c : {Case{0, 1}, Case{29, 1}, Case{30, 2}, Case{99, 2}}) {
        // The picks follow the running sum of the weights, 30 and then 100: 29 is below 30 and
        // gives monster 1, while 30 is not and goes on to monster 2.
        const FTable_Monster::INFO* drawn = groups.GetRandomMonster(7, 2, monsters, FixedDraw(c.r));
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->ID, c.monster) << "r = " << c.r;
    }
    qv::LogCapture log;
    EXPECT_EQ(groups.GetRandomMonster(8, 2, monsters), nullptr);  // all weights 0
    EXPECT_EQ(groups.GetRandomMonster(9, 2, monsters), nullptr);  // no such group
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains("Assert !! ["));
    log.Clear();
    // Draw 0 picks monster 1, whose key at level 3 would be 1 * 100 + 3 = 103, the number in the
    // report.
    EXPECT_EQ(groups.GetRandomMonster(7, 3, monsters, FixedDraw(0)), nullptr);  // no row at that level
    EXPECT_TRUE(log.Contains("[Table : Monster ID] 없는 데이터 접근 103"));
}

TEST(MonsterGroupTable, TotalOfTheDrawIsTheSumOfWeights) {
    FTable_MonsterGroup groups;
    ASSERT_TRUE(groups.Init_CSV(Texts({{"g", "MONSTER_GROUP_ID,MONSTER_ID,PROP\n7,1,30\n7,2,70\n"}}), "g"));
    FTable_Monster monsters = Monsters("1,1,1,0,5,A,1,1,1,1,1,1,1,1,0,0,0\n2,1,1,0,5,B,1,1,1,1,1,1,1,1,0,0,0\n");
    std::int64_t seen = 0;
    // The lambda stores the total it is given and, through the comma operator, returns 0 as the
    // draw. The total is 30 + 70 = 100, so a draw lies between 0 and 99.
    groups.GetRandomMonster(7, 1, monsters, [&seen](std::int64_t total) { return seen = total, 0; });
    EXPECT_EQ(seen, 100);
}

TEST(ItemGroupTable, ZeroWeightGroupAnswersNoneAndDropFollowsTheRow) {
    FTable_ItemGroup items;
    ASSERT_TRUE(items.Init_CSV(Texts({{"i", "ITEM_GROUPID,ITEM_ID,RATE\n1,500,0\n2,600,1\n2,601,3\n"}}), "i"));
    qv::LogCapture log;
    EXPECT_EQ(items.Get(1), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("Assert !! ["));
    EXPECT_EQ(items.Get(2, FixedDraw(1))->LinkID, 601);
    EXPECT_TRUE(items.IsGroup(2));

    // DROP_ITEM_ID is 2 for monster 5, which leads to item group 2, where draw 0 falls on item
    // 600. It is 0 for monster 6, which means no drop.
    FTable_Monster monsters = Monsters("5,1,99,1,0,Box,1,0,0,0,0,0,0,0,2,1,1\n6,1,1,0,5,A,1,1,1,1,1,1,1,1,0,0,0\n");
    EXPECT_EQ(monsters.Get(5, 1)->GetDropItemInfo(items, FixedDraw(0))->LinkID, 600);
    EXPECT_TRUE(monsters.Get(5, 1)->TreasureBox);
    EXPECT_EQ(monsters.Get(6, 1)->GetDropItemInfo(items), nullptr);
}

TEST(PresentBoxTable, RatesZeroZeroFiveAlwaysDrawTheThird) {
    FTable_PresentBox box;
    ASSERT_TRUE(box.Init_CSV(
        Texts({{"r",
                "GROUP_ID,GOODS_TYPE,COUNT_MIN,COUNT_MAX,RATE\n1,10000,1,2,0\n1,11000,3,4,0\n1,12000,5,6,5\n"
                "2,10000,100,200,1\n"}}),
        "r"));
    // The running sums are 0, 0 and 5. Even draw 0 must pass the first two rows, so a row may win
    // only while the draw is below its sum; accepting an equal value would let the first row win
    // at 0.
    for (std::int64_t r = 0; r < 5; ++r) {
        const FTable_PresentBox::INFO* drawn = box.GetRandom(eGOODS_GROUP::PresentTimeBox, FixedDraw(r));
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->GoodsType, eGOODS_TYPE::Play);
        EXPECT_EQ(drawn->CountMax, 6);
    }
    FTable_PresentBox empty;
    qv::LogCapture log;
    EXPECT_EQ(empty.GetRandom(eGOODS_GROUP::PresentADBox), nullptr);
    EXPECT_TRUE(log.Contains("Assert !! ["));
}

TEST(SpawnGroupTable, RowsByLevelAndTypeWithUnusedGroupsZero) {
    FTable_SpawnGroup spawn;
    const char* header =
        "LEVEL,SPAWN_TYPE,SPWAN_COUNT,MONSTER_GROUP_ID1,MONSTER_COUNT1,MONSTER_GROUP_ID2,MONSTER_COUNT2,MONSTER_GROUP_ID3,"
        "MONSTER_COUNT3\n";
    // Rows may end early: the first has no cells for groups 2 and 3, and these read as 0. Type 1
    // comes before type 0 in the text, so the order checked below is that of first appearance, not
    // the numeric one.
    ASSERT_TRUE(spawn.Init_CSV(
        Texts({{"s", std::string(header) + "5,1,2,301,4\n5,0,3,302,1,303,2,304,3\n5,1,1,305,1\n"}}), "s"));
    const FTable_SpawnGroup::LevelData* level = spawn.GetData(5);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->size(), 2u);
    EXPECT_EQ(level->begin()->first, eSPAWN_GROUP_TYPE::CenterSpawn);  // types in table order
    const std::vector<FTable_SpawnGroup::INFO>& center = *level->Find(eSPAWN_GROUP_TYPE::CenterSpawn);
    ASSERT_EQ(center.size(), 2u);
    EXPECT_EQ(center[0].SpawnCount, 2);
    EXPECT_EQ(center[0].MonsterGroupArray[0].MonsterGroupID, 301);
    EXPECT_EQ(center[0].MonsterGroupArray[0].MonsterCount, 4);
    EXPECT_EQ(center[0].MonsterGroupArray[1].MonsterGroupID, 0);
    EXPECT_EQ(center[0].MonsterGroupArray[2].MonsterCount, 0);
    EXPECT_EQ(level->Find(eSPAWN_GROUP_TYPE::RandomSpawn)->at(0).MonsterGroupArray[2].MonsterGroupID, 304);
    // Level 4 is in range but has no rows, which gives an empty result. Level 21 below is out of
    // range, which gives a null pointer, so callers have to tell the two apart.
    EXPECT_TRUE(spawn.GetData(4)->empty());

    qv::LogCapture log;
    FTable_SpawnGroup tooHigh;
    EXPECT_FALSE(tooHigh.Init_CSV(Texts({{"s", std::string(header) + "21,0,1,1,1\n"}}), "s"));
    EXPECT_TRUE(log.Contains("s.csv:2:LEVEL: stage level 21 is not 1 to 20"));
    EXPECT_EQ(tooHigh.GetData(21), nullptr);
}

TEST(RemoteActorTable, SocketOwnerOutsideWorldRootOwnerIsReportedButKept) {
    qv::LogCapture log;
    FTable_RemoteActor table;
    ASSERT_TRUE(table.Init_CSV(
        Texts({{"RemoteActor",
                "ID,Prefab,SocketName,SocketOwner,Position,Position_Location,Rotation\n4,Arrow,Muzzle,3,3,2,1\n"}}),
        "RemoteActor"));
    // Init_CSV still returns true and the row keeps SocketOwner 3 as Socket, so an error in the
    // log does not by itself mean a failed load.
    EXPECT_TRUE(log.Contains(
        "Assert : [Table : RemoteActor] ID =4 @@  SocketAttachTo 타입 잘못 (RemoteActor.csv:2:SocketOwner) ["));
    const FTable_RemoteActor::INFO* info = table.Get(4);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->SocketAttachTo, eATTACH_TO::Socket);
    EXPECT_EQ(info->PositionLocation, eLOCATION::Center);
    EXPECT_EQ(info->SocketName, "Muzzle");
}

// A character with level-10 values and prices, to check the growth beyond level 10.
FTable_Character GrowthCharacter(const char* hpGold, const char* goldRate) {
    FTable_Character table;
    const std::string base =
        "CHARACTER_ID,LOCK,GOODS_TYPE,GOODS_VALUE,CHARACTER_PREPEP,CHARACTER_IMG,NAME,SKILL_ICON,SKILL_NAME,SKILL_DESC,"
        "PURCHASE_STRING,INCREASE_HP,INCREASE_ATK,INCREASE_SKILL,INCREASE_GOLD\n1,1,11000,300,P,I,T_N,S,T_S,T_D,T_P,0.1,0.2,0.3," +
        std::string(goldRate) + "\n";
    // STAT_TYPE is 1 for HP, 2 for attack power, 3 for attack speed, 4 for move speed and 5 for
    // skill power. Level 10 of HP stands before level 1, so the order of the rows must not matter.
    const std::string stat = std::string("CHARACTER_ID,STAT_TYPE,LV,VALUE,GOLD\n1,1,10,500,") + hpGold +
                             "\n1,1,1,100,0\n1,2,10,40,1000\n1,3,10,1.5,0\n1,4,10,1.2,0\n1,5,10,0.8,70\n";
    auto source = Texts({{"character_id", base}, {"character_stat", stat}});
    // The base text goes first because a stat row is added to a character that must already exist;
    // otherwise its CHARACTER_ID is reported and the stat load ends.
    EXPECT_TRUE(table.Init_CSV_Base(source, "character_id"));
    EXPECT_TRUE(table.Init_CSV_Stat(source, "character_stat"));
    return table;
}

TEST(CharacterTable, StatValuesGrowBeyondLevelTen) {
    FTable_Character table = GrowthCharacter("1000", "0.25");
    const FTable_Character::INFO* c = table.Get(1);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->StartLock);
    EXPECT_EQ(c->Buy_NeedGoods, eGOODS_TYPE::Cristal);
    EXPECT_EQ(c->Buy_NeedValue, 300);
    EXPECT_FLOAT_EQ(c->GetStatHP_Val(1), 100.0f);
    EXPECT_FLOAT_EQ(c->GetStatHP_Val(10), 500.0f);
    // Growth is linear on the level-10 value: 500 * (1 + 0.1 * 1) = 550 at level 11 and 500 * (1 +
    // 0.1 * 3) = 650 at level 13, where compounding would give 665.5. Gold has its own rate: 1000
    // * (1 + 0.25 * 2) = 1500 at level 12.
    EXPECT_FLOAT_EQ(c->GetStatHP_Val(11), 550.0f);
    EXPECT_FLOAT_EQ(c->GetStatHP_Val(13), 650.0f);
    EXPECT_EQ(c->GetStatHP_Gold(12), 1500);
    EXPECT_FLOAT_EQ(c->GetStatAttackPower_Val(12), 40.0f * 1.4f);
    EXPECT_FLOAT_EQ(c->GetStatSkillPower_Val(11), 0.8f * 1.3f);
    EXPECT_EQ(c->GetStatHP_Gold(5), 0);  // entries no row fills stay 0
    EXPECT_FLOAT_EQ(c->GetStatAttackSpeed_Last(), 1.5f);
    EXPECT_FLOAT_EQ(c->GetStatMoveSpeed(10)->Value, 1.2f);
    qv::LogCapture log;
    // The base text has no growth column for attack speed, so nothing is computed past level 10:
    // the lookup reports once and returns none.
    EXPECT_EQ(c->GetStatAttackSpeed(11), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(CharacterTable, GoldBeyondLevelTenRoundsHalvesToEven) {
    struct Case {
        const char* gold10;
        int expected;
    };
    // Level 11 costs 1.5 times the level-10 gold, and ties go to the even neighbour: 499.5 becomes
    // 500, 496.5 becomes 496, 1.5 becomes 2 and 4.5 becomes 4. Rounding halves up would give 497
    // and 5 instead. The rate 0.5 is exact in binary, so these are true ties.
    for (Case c : {Case{"333", 500}, Case{"331", 496}, Case{"1", 2}, Case{"3", 4}}) {
        FTable_Character table = GrowthCharacter(c.gold10, "0.5");
        EXPECT_EQ(table.Get(1)->GetStatHP_Gold(11), c.expected) << c.gold10;
    }
}

TEST(CharacterTable, StatRowErrorsEndTheStatLoad) {
    const std::string base =
        "CHARACTER_ID,LOCK,GOODS_TYPE,GOODS_VALUE,CHARACTER_PREPEP,CHARACTER_IMG,NAME,SKILL_ICON,SKILL_NAME,SKILL_DESC,"
        "PURCHASE_STRING,INCREASE_HP,INCREASE_ATK,INCREASE_SKILL,INCREASE_GOLD\n1,0,0,0,P,I,T_N,S,T_S,T_D,T_P,0.1,0.1,0.1,0.1\n";
    struct Case {
        const char* rows;
        const char* report;
        const char* cell;  // file:row:column of the bad cell
    };
    // In each case row 2 is good and row 3 is bad: an unknown character, a level past 10, or a
    // stat type outside 1 to 5.
    for (Case c : {Case{"1,1,1,5,0\n2,1,1,5,0\n", "[Table : Character ID] 없는 데이터 접근 2",
                        "character_stat.csv:3:CHARACTER_ID"},
                   Case{"1,1,1,5,0\n1,1,11,5,0\n", "Assert !! [", "character_stat.csv:3:LV"},
                   Case{"1,1,1,5,0\n1,6,1,5,0\n", "Default 정의 안됨 : 6 (character_stat.csv:3:STAT_TYPE) [",
                        "character_stat.csv:3:STAT_TYPE"}}) {
        FTable_Character table;
        auto source = Texts({{"character_id", base},
                             {"character_stat", std::string("CHARACTER_ID,STAT_TYPE,LV,VALUE,GOLD\n") + c.rows}});
        ASSERT_TRUE(table.Init_CSV_Base(source, "character_id"));
        qv::LogCapture log;
        EXPECT_FALSE(table.Init_CSV_Stat(source, "character_stat"));
        EXPECT_TRUE(log.Contains(c.report)) << testing::PrintToString(log.Errors());
        EXPECT_TRUE(log.Contains(c.cell)) << testing::PrintToString(log.Errors());
        EXPECT_FLOAT_EQ(table.Get(1)->GetStatHP_Val(1), 5.0f);  // the row before stays
    }
}

TEST(PlayerExpTable, AboveTheLastLevelIsSilentAndAGapReports) {
    FTable_PlayerExp table;
    ASSERT_TRUE(table.Init_CSV(Texts({{"e", "LEVEL,EXP\n1,0\n2,10\n4,30\n"}}), "e"));
    EXPECT_EQ(table.LastLevel, 4);
    EXPECT_EQ(table.Get(4)->Exp, 30);
    qv::LogCapture log;
    // Level 5 is past LastLevel, so a caller at the top can ask for the next level without causing
    // an error. Level 3 lies below it and has no row, which is reported as missing data.
    EXPECT_EQ(table.Get(table.LastLevel + 1), nullptr);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(table.Get(3), nullptr);
    EXPECT_TRUE(log.Contains("[Table : PlayerExp] 없는 데이터 접근 3"));
}

TEST(StringTable, LanguageChoiceAndAtSigns) {
    FTable_String table;
    // A comma separates cells, so the texts write @ where the reader should see a comma.
    ASSERT_TRUE(table.Init_CSV(Texts({{"string", "STRING_ID,KR,EN\nT_Hello,안녕@ 세상,Hello@ world\n"}}), "string"));
    struct Case {
        const char* system;
        const char* text;
    };
    // The first three names select the KR column, the others EN. "kok" also begins with ko but is
    // another language, so comparing two letters is not enough. The table is loaded once and the
    // language changes afterwards, so both columns must stay available.
    for (Case c : {Case{"ko", "안녕, 세상"}, Case{"ko_KR.UTF-8", "안녕, 세상"}, Case{"Korean", "안녕, 세상"},
                   Case{"en", "Hello, world"}, Case{"ja", "Hello, world"}, Case{"kok", "Hello, world"},
                   Case{"", "Hello, world"}}) {
        table.SetSystemLanguage(c.system);
        ASSERT_NE(table.Get("T_Hello"), nullptr);
        EXPECT_EQ(*table.Get("T_Hello"), c.text) << c.system;
        EXPECT_EQ(*table.GetByHash(qv::StringHash("T_Hello")), c.text);
    }
}

TEST(StringTable, MissingTextReportsByKeyThenByHash) {
    FTable_String table;
    qv::LogCapture log;
    EXPECT_EQ(table.Get("T_Nothing"), nullptr);
    // One miss by key logs two reports, the second from the lookup by hash. The ASSERT keeps the
    // indexing below within bounds.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("[Table : String] 없는 데이터 접근 T_Nothing"), std::string::npos);
    EXPECT_NE(log.Errors()[1].find("[Table : String] 없는 데이터 접근 " + std::to_string(qv::StringHash("T_Nothing"))),
              std::string::npos);
}

TEST(SoundTable, VolumeByClipNameOrHash) {
    FTable_Sound table;
    ASSERT_TRUE(table.Init_CSV(Texts({{"sound", "PREPEP,VOLUME\nSFX_Hit,0.5\n"}}), "sound"));
    EXPECT_FLOAT_EQ(table.Get("SFX_Hit")->Volume, 0.5f);
    EXPECT_EQ(table.Get(qv::StringHash("SFX_Hit")), table.Get("SFX_Hit"));
}

TEST(PreloadTables, ListsInOrderAndNoneForAnUnknownCharacter) {
    FTable_Preload common;
    // The empty line ends the list, so InGame/C is not loaded.
    ASSERT_TRUE(common.Init_CSV(Texts({{"p", "PREPEP\nInGame/A\nInGame/B\n\nInGame/C\n"}}), "p"));
    ASSERT_EQ(common.GetList().size(), 2u);
    EXPECT_EQ(common.GetList()[1].Prefab, "InGame/B");
    FTable_PreloadChar perCharacter;
    // Rows of one character need not be adjacent; its list keeps the order of the text.
    ASSERT_TRUE(perCharacter.Init_CSV(Texts({{"c", "CHAR_ID,PREPEP\n1,InGame/X\n2,InGame/Y\n1,InGame/Z\n"}}), "c"));
    EXPECT_EQ(perCharacter.GetList(1)->size(), 2u);
    EXPECT_EQ(perCharacter.GetList(1)->at(1).Prefab, "InGame/Z");
    EXPECT_EQ(perCharacter.GetList(3), nullptr);
}

TEST(CouponTable, FirstOfRepeatedCodesAndEmptyGoods) {
    FTable_Coupon table;
    ASSERT_TRUE(table.Init_CSV(Texts({{"COUPON",
                                       "TEXT_ID,GOODS01,VALUE01,GOODS02,VALUE02,GOODS03,VALUE03\n"
                                       "HELLO,10000,100,,,,\nHELLO,11000,5,,,,\n"}}),
                               "COUPON"));
    // A repeated code does not fail the load, unlike a repeated key in tables such as Ability. The
    // first row wins, so the coupon gives 100 gold and not the goods of the second row. Codes are
    // case-sensitive.
    const FTable_Coupon::INFO* coupon = table.Find("HELLO");
    ASSERT_NE(coupon, nullptr);
    EXPECT_EQ(coupon->Goods[0].Type, eGOODS_TYPE::Gold);
    EXPECT_EQ(coupon->Goods[0].Amount, 100);
    EXPECT_EQ(coupon->Goods[1].Type, eGOODS_TYPE::None);
    EXPECT_EQ(coupon->Goods[2].Amount, 0);
    EXPECT_EQ(table.Find("hello"), nullptr);
}

}  // namespace
