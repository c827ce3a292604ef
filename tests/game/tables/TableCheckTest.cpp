#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/tables/FTableChecker.h"
#include "tests/apps/RunProgram.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShippedTables = fs::path(QV_ASSETS_DIR) / "Datatable";

// A copy of the shipped tables in its own folder, with one text edited.
class BrokenCopy {
public:
    BrokenCopy(const std::string& test, const std::string& file, const std::string& from, const std::string& to)
        : _Root(fs::path(testing::TempDir()) / ("qv_tables_" + test)) {
        fs::remove_all(_Root);
        fs::create_directories(_Root);
        fs::copy(kShippedTables, Folder());
        std::ifstream in(Folder() / (file + ".csv"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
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

TEST(TableCheck, ShippedTablesHaveNoErrors) { EXPECT_TRUE(Errors(kShippedTables).empty()) << testing::PrintToString(Errors(kShippedTables)); }

struct Breakage {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* error;  // with the folder's paths left out: "<file>.csv:row:column: message"
};

std::string WithoutFolder(std::string text, const fs::path& folder) {
    const std::string prefix = folder.string() + "/";
    for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
    return text;
}

class TableCheckBreakageTest : public testing::TestWithParam<Breakage> {};

TEST_P(TableCheckBreakageTest, NamesFileRowAndColumn) {
    const Breakage& b = GetParam();
    BrokenCopy copy(b.name, b.file, b.from, b.to);
    const std::vector<std::string> errors = Errors(copy.Folder());
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_EQ(WithoutFolder(errors[0], copy.Folder()), b.error);
}

INSTANTIATE_TEST_SUITE_P(
    References, TableCheckBreakageTest,
    testing::Values(
        Breakage{"UnknownMonster", "monster_group", "101,100102,40", "101,999999,40",
                 "monster_group.csv:3:MONSTER_ID: monster 999999 is not in monster_id.csv"},
        Breakage{"MonsterMissingAtSpawnLevel", "spawn", "\n1,2,3,101,2,", "\n1,2,3,301,2,",
                 "monster_group.csv:20:MONSTER_ID: monster 100301 has no row for stage level 1 (group 301 is spawned there "
                 "by spawn.csv:2)"},
        Breakage{"NegativeSpawnType", "spawn", "\n1,2,3,101,2,", "\n1,-2,3,101,2,",
                 "spawn.csv:2:SPAWN_TYPE: -2 is not a spawn type (0 or more)"},
        Breakage{"UnknownBuff", "item_group", "1,3001,30", "1,9999,30", "item_group.csv:2:ITEM_ID: buff 9999 is not in buff.csv"},
        Breakage{"UnknownString", "Ability", "1001,Ability_Piercing,Icon_Ability_Piercing,T_Ability_1001,",
                 "1001,Ability_Piercing,Icon_Ability_Piercing,T_Nope,",
                 "Ability.csv:2:STRING: string id \"T_Nope\" is not in string.csv"},
        Breakage{"NotANumber", "monster_id", "100101,1,1,0,3,Mon_Slime,40,", "100101,1,1,0,3,Mon_Slime,forty,",
                 "monster_id.csv:2:HP: \"forty\" is not a number; loading stopped at this row"}),
    [](const testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

TEST(TableCheck, TemplatePathsAreCheckedOnceTheirFolderExists) {
    const fs::path root = fs::path(testing::TempDir()) / "qv_tables_assets";
    fs::remove_all(root);
    fs::create_directories(root / "InGame/Player/Prefab");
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

// The program itself: a broken copy fails with the precise message, the shipped tables pass.
std::pair<int, std::string> RunCheck(const fs::path& folder) {
    const ProgramRun run = RunProgram(QV_TABLES_BIN, "check \"" + folder.string() + "\"");
    return {run.exitCode, run.output};
}

TEST(TableCheckProgram, FailsOnABrokenReference) {
    BrokenCopy copy("Program", "monster_group", "101,100102,40", "101,999999,40");
    auto [code, output] = RunCheck(copy.Folder());
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find((copy.Folder() / "monster_group.csv:3:MONSTER_ID: monster 999999 is not in monster_id.csv").string()),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("1 error(s)"), std::string::npos) << output;
}

}  // namespace
