// What the title tells the player when the game cannot start, or cannot keep its progress.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/persist/AtomicFile.h"
#include "game/account/FLocalSaveFile.h"
#include "tests/game/screens/ScreenTest.h"

namespace {

namespace fs = std::filesystem;

// A disk on which every write fails. It sets errno as a real failed write does, because the save
// folder test expects that reason at the end of the message shown to the player.
class FullDisk : public qv::FileIo {
public:
    long Write(int, const void*, std::size_t) override {
        errno = ENOSPC;
        return -1;
    }
};

// The shipped assets with one table text replaced: every other folder is linked, the tables are copied.
class BrokenTableAssets {
public:
    // Builds the changed copy first and switches the resource root to it last, so the game never
    // sees a half-built folder. The current root is remembered in previous_ before the switch,
    // both as the source of the copy and for the destructor.
    BrokenTableAssets(const std::string& table, const std::string& from, const std::string& to)
        : root_(fs::path(testing::TempDir()) / ("qv_title_broken_" + std::to_string(::getpid()))),
          previous_(qv::Resources::Root()) {
        // The name depends only on the process id, so cases run in one process share it, and
        // anything left there would make the links and the copy fail.
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const fs::directory_entry& entry : fs::directory_iterator(previous_))
            if (entry.path().filename() != "Datatable")
                fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
        // The tables need a real copy: writing through a link would change the shipped file
        // itself.
        fs::copy(previous_ / "Datatable", root_ / "Datatable");
        const fs::path file = root_ / "Datatable" / (table + ".csv");
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = from.empty() ? 0 : text.find(from);  // nothing to find: the whole text is replaced
        // A text that is no longer in the table fails the test here, instead of letting it go on
        // with an undamaged table unnoticed.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.empty() ? text.size() : from.size(), to);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the root is switched.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        qv::Resources::SetRoot(root_);
    }
    ~BrokenTableAssets() {
        // The root is restored before the folder goes. remove_all deletes the links themselves and
        // does not follow them, so the shipped folders stay.
        qv::Resources::SetRoot(previous_);
        fs::remove_all(root_);
    }

private:
    fs::path root_;
    fs::path previous_;
};

class TitleErrorTest : public ScreenTest {};

// One way to damage a table: the first place where from occurs in the table's file becomes to, and
// report is the part of the message that must name the file, row and column.
struct BrokenTable {
    const char* name;
    const char* table;
    const char* from;  // empty: the whole text
    const char* to;
    bool stringsLeft;  // whether the heading can still be looked up
    const char* report;
};

class TitleBrokenTableTest : public TitleErrorTest, public testing::WithParamInterface<BrokenTable> {};

// Tables that do not load, and tables that load but fail the data check, stop the game at the title.
TEST_P(TitleBrokenTableTest, StopsTheGameAtTheTitleNamingFileRowAndColumn) {
    const BrokenTable& c = GetParam();
    // The heading is looked up while the tables are still intact. When the string table itself is
    // the broken one, the game cannot look it up either, so the fixed English sentence is
    // expected.
    const std::string heading =
        c.stringsLeft ? Str("T_TableBroken") : "The game data is damaged: the game cannot start.";
    BrokenTableAssets broken(c.table, c.from, c.to);
    qv::LogCapture log;
    RestartTitle();
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_NE(Box(), nullptr) << "an error screen";
    // rfind with start 0 returns 0 only when the body begins with the heading, so this is a prefix
    // check.
    EXPECT_EQ(BoxBody().rfind(heading + "\n", 0), 0u) << BoxBody();
    EXPECT_NE(BoxBody().find(c.report), std::string::npos) << BoxBody();
    EXPECT_FALSE(TouchShown()) << "the game does not start on broken tables";
    Box()->OnOkButton();
    EXPECT_TRUE(engine.quitRequested());
}

// Rows are counted from the header as 1, so the first data row is reported as 2 and a table with
// only a header as 1. The leading line break in a search text ties the match to the start of a
// row: "1001," alone could also match inside a longer number. The cases cover a cell that does not
// parse, tables without rows, a reference to a missing monster and a number outside its range.
INSTANTIATE_TEST_SUITE_P(
    Tables, TitleBrokenTableTest,
    testing::Values(
        // The first data row's key: "1001," becomes "10x1,".
        BrokenTable{"NotANumber", "Ability", "\n1001,", "\n10x1,", true,
                    "Ability [TextAsset]:2:ID: \"10x1\" is not a whole number"},
        BrokenTable{"EmptyStringTable", "string", "", "STRING_ID,KR,EN\n", false,
                    "string [TextAsset]:1:STRING_ID: the table has no rows; the game needs at least one"},
        BrokenTable{"HeaderOnlyMonsters", "monster_id", "",
                    "MONSTER_ID,LEVEL,MONSTER_TYPE,TREASUREBOX,EXP,PREPEP,HP,ATK_DAM,ATK_SPEED,ATK_RANGE,MOVE_SPEED,"
                    "HIT_MOTION_RATE,ATK_SUCCESS_PROB,PROJEC_SPEED,DROP_ITEM_ID,LVUP_ACTION,SLOT_ANIM\n",
                    true, "monster_id [TextAsset]:1:MONSTER_ID: the table has no rows; the game needs at least one"},
        BrokenTable{"DanglingReference", "monster_group", "101,100102,40", "101,999999,40", true,
                    "monster_group [TextAsset]:3:MONSTER_ID: monster 999999 is not in monster_id.csv"},
        BrokenTable{"OutOfRange", "spawn", "\n1,2,3,101,2,", "\n1,2,1000000,101,2,", true,
                    "spawn [TextAsset]:2:SPWAN_COUNT: \"1000000\" is outside the range 0 to 100"}),
    [](const testing::TestParamInfo<BrokenTable>& info) { return std::string(info.param.name); });

TEST_F(TitleErrorTest, ASaveFolderThatCannotBeWrittenIsToldAndTheGameGoesOn) {
    FullDisk full;
    FLocalSaveFile::SetFileIo(&full);
    qv::LogCapture log;
    RestartTitle();
    // The real file access returns right after the restart, before any assertion can leave the
    // test, because full is a local object and the save code must not keep a pointer to it.
    FLocalSaveFile::SetFileIo(nullptr);
    ASSERT_NE(Box(), nullptr);
    const std::string body = BoxBody();
    // The message is checked in two parts: the heading with the folder's path at the front, and
    // the system's reason at the end.
    EXPECT_EQ(
        body.rfind(Str("T_DataFolder_Error") + "\nThe save folder " + folder.string() + " cannot be written: ", 0), 0u)
        << body;
    EXPECT_TRUE(body.ends_with(std::strerror(ENOSPC))) << body;
    EXPECT_FALSE(TouchShown());
    Box()->OnOkButton();
    // Unlike a broken table, this error does not end the game: OK leads on to the touch layer.
    EXPECT_TRUE(TouchShown()) << "the game goes on without saves";
}

}  // namespace
