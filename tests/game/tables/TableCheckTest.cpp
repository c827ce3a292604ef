/*
 * Runs FTableChecker over the shipped tables and over copies with one deliberate fault, and
 * compares the problems it reports. A case goes from a Breakage entry to BrokenCopy, which writes
 * the edited folder, then to Errors, which runs the checker, and its single message is compared
 * without the folder's path. This works because the shipped tables give no errors themselves,
 * which a separate test confirms. Further tests match the column rules with the table headers,
 * check template files under temporary asset roots, and run the tables program itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/tables/CSVReader.h"
#include "game/tables/FColumnRules.h"
#include "game/tables/FTableChecker.h"
#include "game/tables/FTableSet.h"
#include "tests/apps/RunProgram.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShippedTables = fs::path(QV_ASSETS_DIR) / "Datatable";

// A copy of the shipped tables in its own folder, with one text edited.
class BrokenCopy {
public:
    // The first match of from is replaced, so it must be long enough to hit the intended row; a
    // leading line feed ties it to the start of a row. The test name becomes part of the folder
    // name and has to differ between tests that may run at the same time.
    BrokenCopy(const std::string& test, const std::string& file, const std::string& from, const std::string& to)
        : _Root(fs::path(testing::TempDir()) / ("qv_tables_" + test)) {
        // An aborted run may have left this folder behind, and copying onto files that exist would
        // fail.
        fs::remove_all(_Root);
        fs::create_directories(_Root);
        fs::copy(kShippedTables, Folder());
        std::ifstream in(Folder() / (file + ".csv"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = from.empty() ? 0 : text.find(from);  // nothing to find: the whole text is replaced
        // A fatal assertion cannot be used in a constructor. Without a match the file is written
        // back unchanged, and this failure shows why the case found no error.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.empty() ? text.size() : from.size(), to);
        std::ofstream(Folder() / (file + ".csv"), std::ios::binary | std::ios::trunc) << text;
    }
    ~BrokenCopy() { fs::remove_all(_Root); }
    fs::path Folder() const { return _Root / "Datatable"; }

private:
    fs::path _Root;
};

std::vector<std::string> Errors(const fs::path& folder) {
    std::vector<std::string> errors;
    for (const FTableChecker::Problem& p : FTableChecker(folder).Run())
        if (p.Severity == FTableChecker::eSEVERITY::Error) errors.push_back(p.ToString());
    return errors;
}

// The breakage cases rely on this: an error in the shipped tables would show up beside theirs and
// break their count of one.
TEST(TableCheck, ShippedTablesHaveNoErrors) {
    EXPECT_TRUE(Errors(kShippedTables).empty()) << testing::PrintToString(Errors(kShippedTables));
}

struct Breakage {
    const char* name;
    const char* file;
    const char* from;
    // In DecimalComma, 1.5 becomes 1,5: the extra comma gives the row 18 cells under 17 names, so
    // the error points at column 18 and not at the edited cell.
    const char* to;
    const char* error;  // with the folder's paths left out: "<file>.csv:row:column: message"
};

// Removes every occurrence, because a message can name a second file after its own location. Each
// pass shortens the text, so the loop ends.
std::string WithoutFolder(std::string text, const fs::path& folder) {
    const std::string prefix = folder.string() + "/";
    for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
    return text;
}

class TableCheckBreakageTest : public testing::TestWithParam<Breakage> {};

// GoogleTest accepts letters, digits and underscores here and needs distinct names within a suite.
// BrokenCopy uses the same name for its folder.
std::string BreakageName(const testing::TestParamInfo<Breakage>& info) { return info.param.name; }

TEST_P(TableCheckBreakageTest, NamesFileRowAndColumn) {
    const Breakage& b = GetParam();
    BrokenCopy copy(b.name, b.file, b.from, b.to);
    const std::vector<std::string> errors = Errors(copy.Folder());
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_EQ(WithoutFolder(errors[0], copy.Folder()), b.error);
}

// An error is placed where the reference fails, which need not be the edited file.
// MonsterMissingAtSpawnLevel changes the first spawn row from group 101 to 301; the checker then
// reports row 20 of monster_group.csv, whose monster 100301 has no row for stage level 1, and
// names spawn.csv:2 as the cause. NotANumber fails earlier, while the table is loaded, and its
// message says that loading stopped there.
INSTANTIATE_TEST_SUITE_P(
    References, TableCheckBreakageTest,
    testing::Values(
        Breakage{"UnknownMonster", "monster_group", "101,100102,40", "101,999999,40",
                 "monster_group.csv:3:MONSTER_ID: monster 999999 is not in monster_id.csv"},
        Breakage{
            "MonsterMissingAtSpawnLevel", "spawn", "\n1,2,3,101,2,", "\n1,2,3,301,2,",
            "monster_group.csv:20:MONSTER_ID: monster 100301 has no row for stage level 1 (group 301 is spawned there "
            "by spawn.csv:2)"},
        Breakage{"UnknownBuff", "item_group", "1,3001,30", "1,9999,30",
                 "item_group.csv:2:ITEM_ID: buff 9999 is not in buff.csv"},
        Breakage{"UnknownString", "Ability", "1001,Ability_Piercing,Icon_Ability_Piercing,T_Ability_1001,",
                 "1001,Ability_Piercing,Icon_Ability_Piercing,T_Nope,",
                 "Ability.csv:2:STRING: string id \"T_Nope\" is not in string.csv"},
        Breakage{"NotANumber", "monster_id", "100101,1,1,0,3,Mon_Slime,40,", "100101,1,1,0,3,Mon_Slime,forty,",
                 "monster_id.csv:2:HP: \"forty\" is not a number; loading stopped at this row"}),
    BreakageName);

// Values that read as numbers or texts but break the game: each column has a range (docs/tables.md).
INSTANTIATE_TEST_SUITE_P(
    Ranges, TableCheckBreakageTest,
    testing::Values(
        Breakage{"MillionSpawns", "spawn", "\n1,2,3,101,2,", "\n1,2,1000000,101,2,",
                 "spawn.csv:2:SPWAN_COUNT: \"1000000\" is outside the range 0 to 100"},
        Breakage{"NegativeSpawnType", "spawn", "\n1,2,3,101,2,", "\n1,-2,3,101,2,",
                 "spawn.csv:2:SPAWN_TYPE: \"-2\" is outside the range 0 to 99"},
        Breakage{"NoSpawnRows", "spawn", "",
                 "LEVEL,SPAWN_TYPE,SPWAN_COUNT,MONSTER_GROUP_ID1,MONSTER_COUNT1,MONSTER_GROUP_ID2,MONSTER_COUNT2,"
                 "MONSTER_GROUP_ID3,MONSTER_COUNT3\n",
                 "spawn.csv:1:LEVEL: the table has no rows; the game needs at least one"},
        Breakage{
            "DecimalComma", "monster_id", "100101,1,1,0,3,Mon_Slime,40,6,1,1.5,",
            "100101,1,1,0,3,Mon_Slime,40,6,1,1,5,",
            "monster_id.csv:2:column 18: the row has more cells than the header names (17); the table is not loaded"},
        Breakage{"NegativeHitPoints", "monster_id", "100101,1,1,0,3,Mon_Slime,40,", "100101,1,1,0,3,Mon_Slime,-40,",
                 "monster_id.csv:2:HP: \"-40\" is outside the range 1 to 10000000"},
        Breakage{"HugeHitPoints", "monster_id", "100101,1,1,0,3,Mon_Slime,40,", "100101,1,1,0,3,Mon_Slime,1e20,",
                 "monster_id.csv:2:HP: \"1e20\" is outside the range 1 to 10000000"},
        Breakage{"NegativeMoveSpeed", "monster_id", "Mon_Slime,40,6,1,1.5,0.8,", "Mon_Slime,40,6,1,1.5,-0.8,",
                 "monster_id.csv:2:MOVE_SPEED: \"-0.8\" is outside the range 0 to 20"},
        Breakage{"MonsterAttackSpeedZero", "monster_id", "Mon_Slime,40,6,1,1.5,", "Mon_Slime,40,6,0,1.5,",
                 "monster_id.csv:2:ATK_SPEED: a monster that is not an item box needs an attack speed above 0"},
        Breakage{"CharacterAttackSpeedNearZero", "character_stat", "\n1,3,1,1,0", "\n1,3,1,0.01,0",
                 "character_stat.csv:4:VALUE: \"0.01\" is outside the range 0.05 to 20"},
        Breakage{"NegativeCharacterMoveSpeed", "character_stat", "\n1,4,1,1,0", "\n1,4,1,-1,0",
                 "character_stat.csv:5:VALUE: \"-1\" is outside the range 0 to 1000000"},
        Breakage{"HugeStat", "character_stat", "\n1,3,1,1,0", "\n1,3,1,1e30,0",
                 "character_stat.csv:4:VALUE: \"1e30\" is outside the range 0 to 1000000"},
        Breakage{"NegativeReward", "reward", "1,10000,200,500,60", "1,10000,-200,500,60",
                 "reward.csv:2:COUNT_MIN: \"-200\" is outside the range 0 to 100000000"},
        Breakage{"NegativeBuffTime", "buff", "600,0,0.05,0,0,0,0", "600,0,0.05,0,-5,0,0",
                 "buff.csv:2:TIME: \"-5\" is outside the range 0 to 3600"},
        Breakage{"NoExperienceToLevelUp", "character_exp", "", "LEVEL,EXP\n1,0\n2,0\n",
                 "character_exp.csv:3:EXP: a level after the first needs experience (1 or more)"},
        Breakage{"LockTwo", "character_id", "\n1,0,0,0,Player_Nova", "\n1,2,0,0,Player_Nova",
                 "character_id.csv:2:LOCK: \"2\" is outside the range 0 to 1"},
        Breakage{"InvalidUtf8", "string", "T_Char_Name_1,노바,Nova", "T_Char_Name_1,\xff\xfe,Nova",
                 "string.csv:2:KR: the text is not valid UTF-8"}),
    BreakageName);

// A column added to a shipped table needs its range, and a range names a column the game reads.
TEST(TableCheck, EveryShippedColumnHasARule) {
    std::set<std::string> columns;
    for (std::string_view table : FTableSet::TextNames) {
        std::ifstream in(kShippedTables / (std::string(table) + ".csv"), std::ios::binary);
        std::string header;
        std::getline(in, header);
        // The mark would otherwise become part of the first column name, and no rule would match
        // it.
        if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);
        // Binary mode leaves the carriage return in the line, and SplitLine would turn it into an
        // extra field with an empty name.
        if (!header.empty() && header.back() == '\r') header.pop_back();
        for (std::string_view column : CSVReader::SplitLine(header)) {
            EXPECT_NE(FColumnRule::Find(table, column), nullptr) << table << "." << column;
            columns.insert(std::string(table) + "." + std::string(column));
        }
    }
    // A rule left behind for a renamed or removed column fails here.
    for (const FColumnRule& rule : FColumnRule::All())
        EXPECT_TRUE(columns.contains(std::string(rule.Table) + "." + std::string(rule.Column)))
            << rule.Table << "." << rule.Column;
}

TEST(TableCheck, TemplatePathsAreCheckedOnceTheirFolderExists) {
    const fs::path root = fs::path(testing::TempDir()) / "qv_tables_assets";
    fs::remove_all(root);
    // Just the player folder exists. A template missing from a folder that exists is an error,
    // while a folder that does not exist gives a warning.
    fs::create_directories(root / "InGame/Player/Prefab");
    // Three of the templates named in character_id.csv get a file; Player_Lumen is left out to be
    // the one error. An empty object is enough content here.
    for (const char* name : {"Player_Nova", "Player_Rook", "Player_Vex"})
        std::ofstream(root / "InGame/Player/Prefab" / (std::string(name) + ".json")) << "{}";
    std::vector<std::string> errors, warnings;
    for (const FTableChecker::Problem& p : FTableChecker(kShippedTables, root).Run())
        (p.Severity == FTableChecker::eSEVERITY::Error ? errors : warnings).push_back(p.ToString());
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_EQ(WithoutFolder(errors[0], kShippedTables),
              "character_id.csv:5:CHARACTER_PREPEP: character template \"InGame/Player/Prefab/Player_Lumen\" not found "
              "(InGame/Player/Prefab/Player_Lumen.json)");
    const std::string warned = testing::PrintToString(warnings);
    EXPECT_EQ(warned.find("InGame/Player/Prefab/"), std::string::npos);
    EXPECT_NE(warned.find("InGame/Monster/Prefab/: warning: folder does not exist yet"), std::string::npos);
    fs::remove_all(root);
}

// Template values the tables bring into play are checked with the row that names the template.
TEST(TableCheck, ARepeatedShotWithoutDamageIsAnErrorOfItsRow) {
    const fs::path root = fs::path(testing::TempDir()) / "qv_tables_ability_templates";
    const fs::path prefabs = root / "InGame/Ability/Prefab";
    fs::remove_all(root);
    fs::create_directories(prefabs.parent_path());
    fs::copy(kShippedTables.parent_path() / "InGame/Ability/Prefab", prefabs);
    // Overwrites one copied template with a rate of 0, below the lowest allowed 0.01. The stream
    // is a temporary, closed at the end of the statement, so the text is written out before the
    // checker reads it.
    std::ofstream(prefabs / "Ability_MultiShot.json", std::ios::trunc)
        << R"({"name": "Ability_MultiShot", "components": [{"type": "UAbility_MultiShot", "MultiShotDamageRate": 0}]})";
    std::vector<std::string> errors;
    for (const FTableChecker::Problem& p : FTableChecker(kShippedTables, root).Run())
        if (p.Severity == FTableChecker::eSEVERITY::Error) errors.push_back(p.ToString());
    // The fault is in a template file, yet the error is placed at row 7 of Ability.csv, the row
    // that brings the template in. Warnings are not collected here.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_EQ(
        WithoutFolder(errors[0], kShippedTables),
        "Ability.csv:7:PREFAB: ability template \"InGame/Ability/Prefab/Ability_MultiShot\": MultiShotDamageRate must be "
        "a number from 0.01 to 1 (the repeated shot is an echo of the first)");
    fs::remove_all(root);
}

// The program itself: a broken copy fails with the precise message, the shipped tables pass.
std::pair<int, std::string> RunCheck(const fs::path& folder) {
    // The quotes keep a folder path with spaces together as one argument.
    const ProgramRun run = RunProgram(QV_TABLES_BIN, "check \"" + folder.string() + "\"");
    return {run.exitCode, run.output};
}

TEST(TableCheckProgram, FailsOnABrokenReference) {
    // The same edit as UnknownMonster, under another name so the two folders stay apart.
    BrokenCopy copy("Program", "monster_group", "101,100102,40", "101,999999,40");
    auto [code, output] = RunCheck(copy.Folder());
    EXPECT_EQ(code, 1);
    // The program prints the full path, so the folder is kept in the expected text here.
    EXPECT_NE(output.find(
                  (copy.Folder() / "monster_group.csv:3:MONSTER_ID: monster 999999 is not in monster_id.csv").string()),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("1 error(s)"), std::string::npos) << output;
}

}  // namespace
