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

// Fails each write with "no space left on device", so a full disk can be tested without filling
// one.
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
    // Builds a second asset root in the temporary folder, replaces the first occurrence of one
    // text in one table and makes that root current. The previous root returns when the object is
    // destroyed.
    BrokenTableAssets(const std::string& table, const std::string& from, const std::string& to)
        : root_(fs::path(testing::TempDir()) / ("qv_title_broken_" + std::to_string(::getpid()))),
          previous_(qv::Resources::Root()) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const fs::directory_entry& entry : fs::directory_iterator(previous_))
            if (entry.path().filename() != "Datatable") fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
        // Copied, not linked: writing through a link would change the shipped table.
        fs::copy(previous_ / "Datatable", root_ / "Datatable");
        const fs::path file = root_ / "Datatable" / (table + ".csv");
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(from);
        // Without this check a changed table would leave nothing broken, and the test would fail
        // later for an unclear reason.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        qv::Resources::SetRoot(root_);
    }
    ~BrokenTableAssets() {
        qv::Resources::SetRoot(previous_);
        // Removing the tree deletes the links themselves, not the folders they point to.
        fs::remove_all(root_);
    }

private:
    fs::path root_;
    fs::path previous_;
};

class TitleErrorTest : public ScreenTest {};

TEST_F(TitleErrorTest, ABrokenTableStopsTheGameAtTheTitleNamingFileRowAndColumn) {
    // Read while the tables are still whole, since the text is needed after they are broken.
    const std::string heading = Str("T_TableBroken");
    // The first data row's key: "1001," becomes "10x1,".
    BrokenTableAssets broken("Ability", "\n1001,", "\n10x1,");
    qv::LogCapture log;
    RestartTitle();
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_NE(Box(), nullptr) << "an error screen";
    // rfind with position 0 can match only at the start, so this means "begins with the heading".
    EXPECT_EQ(BoxBody().rfind(heading + "\n", 0), 0u) << BoxBody();
    // The 2 counts the header as the first line, so the first data row is the second.
    EXPECT_NE(BoxBody().find("Ability [TextAsset]:2:ID: \"10x1\" is not a whole number"), std::string::npos) << BoxBody();
    EXPECT_FALSE(TouchShown()) << "the game does not start on half its tables";
    Box()->OnOkButton();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(TitleErrorTest, ASaveFolderThatCannotBeWrittenIsToldAndTheGameGoesOn) {
    FullDisk full;
    FLocalSaveFile::SetFileIo(&full);
    qv::LogCapture log;
    RestartTitle();
    // Taken back before the first ASSERT: an early return would destroy full while the save code
    // still pointed at it.
    FLocalSaveFile::SetFileIo(nullptr);
    ASSERT_NE(Box(), nullptr);
    const std::string body = BoxBody();
    EXPECT_EQ(body.rfind(Str("T_DataFolder_Error") + "\nThe save folder " + folder.string() + " cannot be written: ", 0), 0u)
        << body;
    // The notice must end with the system's own reason, here the text for ENOSPC set by FullDisk.
    EXPECT_TRUE(body.ends_with(std::strerror(ENOSPC))) << body;
    EXPECT_FALSE(TouchShown());
    Box()->OnOkButton();
    EXPECT_TRUE(TouchShown()) << "the game goes on without saves";
}

}  // namespace
