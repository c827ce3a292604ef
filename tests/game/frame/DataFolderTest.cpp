// The data folder check the program runs before anything is saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/persist/AtomicFile.h"
#include "game/frame/Constant.h"
#include "game/frame/FFunc.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own. The data folder is a global setting, so the
// destructor clears it before the folder is deleted and later tests do not inherit it.
class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest() : root(fs::path(testing::TempDir()) / ("qv_data_folder_" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~DataFolderTest() override {
        Constant::SetDataFolder({});
        fs::remove_all(root);
    }
    fs::path root;
};

// Fails each write the way a full disk does, with -1 and ENOSPC in errno. The other file
// operations are inherited unchanged.
class FullDisk : public qv::FileIo {
public:
    long Write(int, const void*, std::size_t) override {
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(DataFolderTest, AMissingFolderIsCreatedAndLeftClean) {
    Constant::SetDataFolder(root / "saves" / "deeper");
    EXPECT_TRUE(FFunc::CheckDataFolder().ok());
    EXPECT_TRUE(fs::is_directory(root / "saves" / "deeper"));
    for (const auto& entry : fs::directory_iterator(root / "saves" / "deeper"))
        EXPECT_EQ(entry.path().filename(), ".lock") << "only the lock of the game that uses the folder";
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeOrWrittenIsNamedWithTheReason) {
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user running the test has.
    std::ofstream(root / "a-file") << "x";
    Constant::SetDataFolder(root / "a-file" / "saves");
    auto blocked = FFunc::CheckDataFolder();
    ASSERT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error().message.find("The save folder " + (root / "a-file" / "saves").string() +
                                           " cannot be created: "),
              std::string::npos)
        << blocked.error().message;

    Constant::SetDataFolder(root);
    FullDisk full;
    auto noRoom = FFunc::CheckDataFolder(full);
    ASSERT_FALSE(noRoom.ok());
    EXPECT_NE(noRoom.error().message.find("The save folder " + root.string() + " cannot be written: "),
              std::string::npos)
        << noRoom.error().message;
    EXPECT_NE(noRoom.error().message.find(std::strerror(ENOSPC)), std::string::npos) << noRoom.error().message;
    // The file comes from the first half of the test. A failed check must leave nothing else
    // behind, neither a partly written file nor a lock.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);  // only "a-file"
}

}  // namespace
