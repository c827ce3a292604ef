/*
 * Checks FTableSet as a whole: loading the shipped texts, stopping or going on at a failing table,
 * replacing loaded tables at run time and coping with damaged texts. FTableHotReload is set up
 * with a loaded set and a folder, and its Update reloads the set once a text in that folder has
 * changed; FileWatcher, which detects such changes, is also tested alone. Tests that edit files
 * work under the temporary directory and leave the shipped texts as they are.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "game/tables/FTableSet.h"
#include "game/tables/FTableHotReload.h"
#include "game/tables/FileWatcher.h"
#include "tests/game/tables/TableTestUtil.h"

namespace {

const std::filesystem::path kShippedTables = std::filesystem::path(QV_ASSETS_DIR) / "Datatable";

TEST(TableSet, ShippedTablesLoadWithoutAnyReport) {
    qv::LogCapture log;
    FTableSet tables;
    EXPECT_TRUE(tables.Load(FTableSource::FromFolder(kShippedTables)).empty());
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    // The row counts are lower bounds, so rows can be added to the shipped texts without breaking
    // the test, but the ids named below must stay.
    EXPECT_GE(tables.Character.Data.size(), 4u);
    EXPECT_GE(tables.Ability.Data.size(), 40u);
    EXPECT_TRUE(tables.Ability.IsData(1001) && tables.Ability.IsData(1027));
    EXPECT_TRUE(tables.Buff.IsData(10003) && tables.Buff.IsData(1400));
    EXPECT_GE(tables.Monster.Data.size(), 15u);
    // 1 and 20 are the two ends of the stage level range.
    EXPECT_FALSE(tables.SpawnGroup.GetData(1)->empty());
    EXPECT_FALSE(tables.SpawnGroup.GetData(20)->empty());
    EXPECT_GE(tables.Coupon.Data.size(), 3u);
    EXPECT_TRUE(tables.PresentBox.Data.Contains(eGOODS_GROUP::PresentTimeBox));
    EXPECT_TRUE(tables.PresentBox.Data.Contains(eGOODS_GROUP::PresentADBox));
    ASSERT_NE(tables._String.Get("T_GameEnd_Sub"), nullptr);
}

TEST(TableSet, SetUpStopsAtTheFirstFailingTable) {
    qv::LogCapture log;
    FTableSet tables;
    auto source =
        Texts({{"string", "STRING_ID,KR,EN\nT_A,가,a\n"},
               {"RemoteActor", "ID,Prefab,SocketName,SocketOwner,Position,Position_Location,Rotation\n1,P,,0,0,0,0\n"},
               {"buff", "BUFF_ID\n1\n"},
               {"Ability", "ID,PREFAB,ICON,STRING,PROP,ITEM_MAX_COUNT,STRING_SUB,SHOW\n1001,A,a,T_A,1,1,T_A,1\n"}});
    // The buff text lacks the STRING column. The tables string and RemoteActor load before it and
    // Ability would come after it, so those checks depend on the load order of the set.
    const std::vector<std::string_view> failed = tables.Load(source);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], "buff");
    EXPECT_TRUE(tables._String.IsData("T_A"));
    EXPECT_TRUE(tables.RemoteActor.IsData(1));
    EXPECT_TRUE(tables.Ability.Data.empty());  // after the failed table nothing loads
    EXPECT_TRUE(log.Contains("buff.csv: key 값 없음 : STRING"));

    FTableSet every;
    // LoadEvery goes on after a failure. The 13 are buff and the twelve tables for which this
    // source has no text, so adding a table to the set changes the number.
    EXPECT_EQ(every.Load(source, FTableSet::eLOAD_MODE::LoadEvery).size(), 13u);
    EXPECT_TRUE(every.Ability.IsData(1001));
}

TEST(TableSet, ReloadReplacesOnlyAfterACompleteLoadAndKeepsOldRowsAlive) {
    FTableSet tables;
    ASSERT_TRUE(tables.Load(FTableSource::FromFolder(kShippedTables)).empty());
    tables._String.Language = eLANGUAGE::Korea;
    // This points into the live set. Reload hands the old records over to retired, so the pointer
    // stays valid only as long as retired keeps them.
    const FTable_Ability::INFO* held = tables.Ability.Get(1001);
    const std::string heldPrefab = held->AbilityPrefab;
    std::vector<std::unique_ptr<FTableSet>> retired;

    qv::LogCapture log;
    // A source without texts makes the reload fail, and then nothing is retired and the pointer is
    // unchanged. The new tables therefore have to load completely before they replace the old
    // ones.
    EXPECT_FALSE(tables.Reload(Texts({}), retired));
    EXPECT_TRUE(retired.empty());
    EXPECT_EQ(tables.Ability.Get(1001), held);

    EXPECT_TRUE(tables.Reload(FTableSource::FromFolder(kShippedTables), retired));
    ASSERT_EQ(retired.size(), 1u);
    EXPECT_NE(tables.Ability.Get(1001), held);
    EXPECT_EQ(held->AbilityPrefab, heldPrefab);  // a record held across the reload is still readable
    // The language was set by hand and is not part of the texts, so Reload has to carry it over.
    EXPECT_EQ(tables._String.Language, eLANGUAGE::Korea);
}

TEST(FileWatcher, ReportsChangedAddedAndRemovedTables) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "qv_watch_tables";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "sub");
    std::ofstream(folder / "buff.csv") << "BUFF_ID\n";
    std::ofstream(folder / "notes.txt") << "x";
    int calls = 0;
    FileWatcher watcher;
    watcher.Init(folder, [&calls](const std::vector<std::filesystem::path>&) { ++calls; });
    EXPECT_TRUE(watcher.Poll().empty());

    qv::LogCapture log;
    std::ofstream(folder / "buff.csv", std::ios::app) << "1\n";
    std::ofstream(folder / "Ability.csv") << "ID\n";
    std::ofstream(folder / "sub" / "inner.csv") << "ID\n";
    std::ofstream(folder / "notes.txt") << "changed";
    // The two are buff.csv and Ability.csv; notes.txt is no table text and inner.csv lies in a
    // subfolder. The callback runs once per poll with the paths together, not once per file.
    EXPECT_EQ(watcher.Poll().size(), 2u);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("buff.csv 변화 감지 테이블 리로드"));

    std::filesystem::remove(folder / "Ability.csv");
    watcher.PollInterval = 1.0f;
    // 0.5 stays below the interval of 1, while 0.5 + 0.6 = 1.1 passes it, and the removed file
    // then counts as a change.
    watcher.Update(0.5f);
    EXPECT_EQ(calls, 1);
    watcher.Update(0.6f);
    EXPECT_EQ(calls, 2);
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST(TableHotReload, AChangedTextReloadsEveryTable) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "qv_hot_tables";
    std::filesystem::remove_all(folder);
    // This copy fails on files that already exist, so leftovers of an earlier run have to be
    // removed first.
    std::filesystem::copy(kShippedTables, folder);
    FTableSet tables;
    ASSERT_TRUE(tables.Load(FTableSource::FromFolder(folder)).empty());
    FTableHotReload reload;
    reload.Init(tables, folder);

    // The new row is a line of its own only if the shipped COUPON.csv ends with a line break.
    std::ofstream(folder / "COUPON.csv", std::ios::app) << "HOTCODE,10000,77,,,,\n";
    qv::LogCapture log;
    reload.Update(0.5f);
    EXPECT_EQ(tables.Coupon.Find("HOTCODE"), nullptr);
    reload.Update(0.6f);
    ASSERT_NE(tables.Coupon.Find("HOTCODE"), nullptr);
    EXPECT_EQ(tables.Coupon.Find("HOTCODE")->Goods[0].Amount, 77);
    EXPECT_TRUE(log.Contains("COUPON.csv 변화 감지 테이블 리로드"));

    // The row has abc among its numbers, which makes the reload fail. A single step of 1.1 is long
    // enough to trigger the next check of the folder.
    std::ofstream(folder / "buff.csv", std::ios::app) << "77,T_X,,1,,,600,0,abc,0,0,0,0\n";
    reload.Update(1.1f);
    EXPECT_TRUE(log.Contains("buff.csv:"));
    EXPECT_TRUE(tables.Buff.IsData(10003));  // the broken text left the loaded tables alone
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// No table text may take the game down: damaged copies of the shipped texts only ever produce reports.
TEST(TableSet, DamagedTextsNeverEscapeTheLoad) {
    std::map<std::string, std::string, std::less<>> shipped;
    for (std::string_view name : FTableSet::TextNames) {
        std::ifstream in(kShippedTables / (std::string(name) + ".csv"), std::ios::binary);
        shipped.emplace(name, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    // Separators, quotes and line breaks that move cells, plus values at or past a limit: 21 is
    // one above the highest stage level, 99999999999 exceeds 32 bits and 1e40 exceeds float.
    const std::vector<std::string> pieces{",",           "\"",  "\n", "\r",  "/,",          "\\n",  "0", "-1",
                                          "99999999999", "abc", "21", "100", "-2147483648", "1e40", "@", ",,,,,,,,"};
    // A fixed seed repeats the same damage from run to run, so a failing trial can be reproduced.
    std::mt19937 random(11);
    qv::LogCapture log;
    for (int trial = 0; trial < 60; ++trial) {
        auto texts = shipped;
        // Each text gets three insertions. size() + 1 allows the end as a position and keeps the
        // divisor above 0 for an empty text.
        for (auto& [name, text] : texts)
            for (int edit = 0; edit < 3; ++edit)
                text.insert(random() % (text.size() + 1), pieces[random() % pieces.size()]);
        FTableSet tables;
        EXPECT_NO_THROW(tables.Load(Texts(std::move(texts)), FTableSet::eLOAD_MODE::LoadEvery));
        // Lookups must also cope with whatever a damaged load left behind, so they are called for
        // their effect and the results are ignored. Levels 40 and 0 lie outside the stored levels
        // 1 to 10 on either side.
        for (const auto& [key, character] : tables.Character.Data) {
            character.GetStatHP_Gold(40);
            character.GetStatSkillPower_Val(0);
        }
        tables.MonsterGroup.GetRandomMonster(101, 1, tables.Monster);
        tables.PresentBox.GetRandom(eGOODS_GROUP::PresentADBox);
    }
}

}  // namespace
