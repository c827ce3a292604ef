// Bad input in the shipped tables: one broken cell at a time, in every column of every table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "game/tables/CSVReader.h"
#include "game/tables/FTableChecker.h"
#include "game/tables/FTableSet.h"
#include "game/tables/UTableManager.h"
#include "tests/game/tables/TableTestUtil.h"
#include "tests/support/EngineTest.h"

namespace {

using TextMap = std::map<std::string, std::string, std::less<>>;

const std::filesystem::path kAssets = QV_ASSETS_DIR;

TextMap ShippedTexts() {
    TextMap texts;
    for (std::string_view name : FTableSet::TextNames) {
        std::ifstream in(kAssets / "Datatable" / (std::string(name) + ".csv"), std::ios::binary);
        texts.emplace(name, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return texts;
}

std::vector<std::string> HeaderOf(const std::string& text) {
    CSVReader reader;
    reader.parse(text, false, 0);
    std::vector<std::string> names;
    for (int c = 0; c < reader.column(); ++c)
        if (const std::string* name = reader.column_name(c)) names.push_back(*name);
    return names;
}

// The text with the cell of `column` in the first data row (spreadsheet row 2) replaced.
std::string WithCell(const std::string& text, std::size_t column, std::string_view cell) {
    const std::size_t start = text.find('\n') + 1;
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    std::vector<std::string> fields;
    for (std::string_view field : CSVReader::SplitLine(line)) fields.emplace_back(field);
    if (fields.size() <= column) fields.resize(column + 1);
    fields[column] = cell;
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) row += (i ? "," : "") + fields[i];
    return text.substr(0, start) + row + text.substr(end);
}

// An empty resource folder with every asset folder the tables point into, so that the data check looks
// up every path cell (and finds none of them).
std::filesystem::path EmptyAssets(const std::filesystem::path& root) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    for (const FTableChecker::Problem& problem : FTableChecker(kAssets / "Datatable", root).Run())
        if (problem.Message.starts_with("folder does not exist yet"))
            std::filesystem::create_directories(problem.Location);
    return root;
}

struct Sweep {
    std::vector<std::string> loadErrors;   // columns whose broken cell stops the load
    std::vector<std::string> checkErrors;  // columns the data check reports at the cell
    std::set<std::string> unreported;      // columns that take any text
};

TEST(TableBadInput, EveryBrokenCellIsNamedByFileRowAndColumn) {
    const TextMap shipped = ShippedTexts();
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "qv_bad_tables";
    const std::filesystem::path assets = EmptyAssets(std::filesystem::path(testing::TempDir()) / "qv_bad_assets");
    Sweep sweep;
    for (std::string_view table : FTableSet::TextNames) {
        const std::string& text = shipped.find(table)->second;
        const std::vector<std::string> header = HeaderOf(text);
        for (std::size_t c = 0; c < header.size(); ++c) {
            const std::string column = std::string(table) + "." + header[c];
            SCOPED_TRACE(column);
            TextMap broken = shipped;
            broken[std::string(table)] = WithCell(text, c, "x!");
            const std::string cell = std::string(table) + ".csv:2:" + header[c];

            qv::LogCapture log;
            FTableSet tables;
            tables.Load(Texts(broken));
            if (!tables.IsComplete()) {
                ASSERT_EQ(tables.LoadFailures().size(), 1u);
                EXPECT_EQ(tables.LoadFailures()[0].Table, table);
                ASSERT_FALSE(tables.LoadFailures()[0].Reports.empty());
                EXPECT_NE(tables.LoadFailures()[0].Reports.back().find(cell + ": \"x!\" is not"), std::string::npos)
                    << tables.FailureText();
                EXPECT_TRUE(table == "COUPON" || tables.Coupon.Data.empty());  // the last table never loaded
                sweep.loadErrors.push_back(column);
                continue;
            }

            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            for (const auto& [name, content] : broken)
                std::ofstream(folder / (name + ".csv"), std::ios::binary) << content;
            bool reported = false;
            for (const FTableChecker::Problem& problem : FTableChecker(folder, assets).Run())
                reported |= problem.Location.ends_with(cell);
            if (reported) {
                sweep.checkErrors.push_back(column);
            } else {
                sweep.unreported.insert(column);
            }
        }
    }
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(assets);
    std::printf("broken cells named by the load: %zu columns, by the data check: %zu\n", sweep.loadErrors.size(),
                sweep.checkErrors.size());
    // Texts, string ids (their users are reported instead), coupon codes and socket names are free.
    EXPECT_EQ(sweep.unreported, (std::set<std::string>{"string.STRING_ID", "string.KR", "string.EN",
                                                       "RemoteActor.SocketName", "COUPON.TEXT_ID"}));
    EXPECT_FALSE(sweep.loadErrors.empty());
    EXPECT_FALSE(sweep.checkErrors.empty());
}

// What the load or the data check says about the cell `table.csv:2:column`; empty when nothing.
std::string ReportAt(const TextMap& texts, const std::string& table, const std::string& column,
                     const std::filesystem::path& assets) {
    const std::string cell = table + ".csv:2:" + column;
    qv::LogCapture log;
    FTableSet tables;
    tables.Load(Texts(texts));
    for (const FTableSet::FLoadFailure& failure : tables.LoadFailures())
        for (const std::string& report : failure.Reports)
            if (report.find(cell + ":") != std::string::npos) return report;
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "qv_bad_cell";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [name, content] : texts) std::ofstream(folder / (name + ".csv"), std::ios::binary) << content;
    std::string found;
    for (const FTableChecker::Problem& problem : FTableChecker(folder, assets).Run())
        if (problem.Location.ends_with(cell)) found = problem.ToString();
    std::filesystem::remove_all(folder);
    return found;
}

// A cell that reads as its kind but says something wrong: a fraction where a whole number is read, a
// malformed number, an unknown string id, a value outside an enumeration, and a reference to a row that
// does not exist, in every table that refers to another.
TEST(TableBadInput, WellFormedButWrongCellsAreNamedByFileRowAndColumn) {
    struct Case {
        const char* table;
        const char* column;
        const char* cell;
        const char* says;
    };
    const Case cases[] = {
        {"Ability", "ITEM_MAX_COUNT", "1.5", "\"1.5\" is not a whole number"},
        {"sound", "VOLUME", "0.5.1", "\"0.5.1\" is not a number"},
        {"monster_id", "ATK_RANGE", "inf", "\"inf\" is not a number"},
        {"Ability", "STRING", "T_NoSuchText", "string id \"T_NoSuchText\" is not in string.csv"},
        {"buff", "BUFF_CLASS", "7", "7 is not a buff kind"},
        {"spawn", "MONSTER_GROUP_ID1", "999", "monster group 999 is not in monster_group.csv"},
        {"monster_group", "MONSTER_ID", "999999", "monster 999999 is not in monster_id.csv"},
        {"monster_id", "DROP_ITEM_ID", "999", "item group 999 is not in item_group.csv"},
        {"item_group", "ITEM_ID", "999", "buff 999 is not in buff.csv"},
        {"CHAR_PRELOAD", "CHAR_ID", "99", "character 99 is not in character_id.csv"},
        {"character_stat", "CHARACTER_ID", "99", "character 99 is not in the base rows"},
    };
    const TextMap shipped = ShippedTexts();
    const std::filesystem::path assets = EmptyAssets(std::filesystem::path(testing::TempDir()) / "qv_bad_cell_assets");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = " + c.cell);
        const std::string& text = shipped.find(c.table)->second;
        const std::vector<std::string> header = HeaderOf(text);
        const auto column = std::find(header.begin(), header.end(), c.column);
        ASSERT_NE(column, header.end());
        TextMap broken = shipped;
        broken[c.table] = WithCell(text, static_cast<std::size_t>(column - header.begin()), c.cell);
        const std::string report = ReportAt(broken, c.table, c.column, assets);
        EXPECT_NE(report.find(c.says), std::string::npos) << (report.empty() ? "nothing reported" : report);
    }
    std::filesystem::remove_all(assets);
}

using TableManagerBadInputTest = qv::test::EngineTest;

// The game's manager over a broken table folder: the failure is there for the title screen to show.
TEST_F(TableManagerBadInputTest, ABrokenTableLeavesTheManagerIncompleteWithTheReport) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "qv_broken_assets";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Datatable");
    for (const auto& [name, content] : ShippedTexts())
        std::ofstream(root / "Datatable" / (name + ".csv"), std::ios::binary)
            << (name == "monster_id" ? WithCell(content, 0, "7a") : content);
    const std::filesystem::path previousRoot = qv::Resources::Root();
    qv::Resources::SetRoot(root);

    qv::LogCapture log;
    qv::GameObject::Create("Tables")->AddComponent<UTableManager>();
    qv::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
    const UTableManager& tables = *UTableManager::Inst();
    EXPECT_FALSE(tables.IsComplete());
    ASSERT_EQ(tables.LoadFailures().size(), 1u);
    EXPECT_EQ(tables.LoadFailures()[0].Table, "monster_id");
    EXPECT_NE(tables.FailureText().find("monster_id [TextAsset]:2:MONSTER_ID: \"7a\" is not a whole number"),
              std::string::npos)
        << tables.FailureText();
    EXPECT_TRUE(log.Contains("The balance tables are incomplete; the game cannot start"));
    EXPECT_TRUE(tables.Ability.IsData(1001));    // loaded before it
    EXPECT_TRUE(tables.Character.Data.empty());  // after it: never read
}

}  // namespace
