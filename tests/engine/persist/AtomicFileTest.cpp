/*
 * Checks that a file is replaced as a whole or not at all, against a real folder on disk. Each
 * test gets an empty folder of its own and counts the entries in it afterwards, which shows up
 * temporary files left behind. Failures of the disk are played by FailingIo, which is handed to
 * WriteFileAtomic() in place of the normal file access. The remaining tests cover linked backups,
 * permissions and the limits on reading.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/persist/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time apart. The folder
        // is cleared first because an earlier run that was cut off may have left one with the same
        // name.
        folder_ = fs::temp_directory_path() / ("qv_atomic_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

// Writes part of the data, then fails the way a full disk does; or fails the flush.
class FailingIo : public qv::FileIo {
public:
    enum class Stage { Write, Sync };
    explicit FailingIo(Stage stage) : stage_(stage) {}

    long Write(int fd, const void* data, std::size_t size) override {
        // The first call succeeds, so the failure comes when part of the data is already on disk.
        if (stage_ == Stage::Write && written_ > 0) {
            // Follows the POSIX convention of -1 with the cause in errno.
            errno = ENOSPC;
            return -1;
        }
        // At most 3 bytes are written per call, in both stages. The 28 bytes used below therefore
        // need 10 calls, and the flush stage is reached only if the caller goes on after a short
        // write.
        const long n = FileIo::Write(fd, data, std::min<std::size_t>(size, 3));
        written_ += n;
        return n;
    }
    bool Sync(int fd) override {
        if (stage_ == Stage::Sync) {
            errno = EIO;
            return false;
        }
        return FileIo::Sync(fd);
    }

private:
    Stage stage_;
    long written_ = 0;
};

}  // namespace

TEST_F(AtomicFileTest, CreatesAndReplacesFiles) {
    const fs::path file = folder_ / "00000000.adat";
    ASSERT_TRUE(qv::WriteFileAtomic(file, BytesOf("first")));
    EXPECT_EQ(*qv::ReadWholeFile(file), BytesOf("first"));
    ASSERT_TRUE(qv::WriteFileAtomic(file, BytesOf("second, longer")));
    EXPECT_EQ(*qv::ReadWholeFile(file), BytesOf("second, longer"));
    // Just the file itself: the temporary one used for replacing it must be gone.
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileIntact) {
    struct Case {
        const char* name;
        FailingIo::Stage stage;
        const char* message;
    };
    const Case cases[] = {
        {"disk full midway", FailingIo::Stage::Write, "cannot write"},
        {"flush fails", FailingIo::Stage::Sync, "cannot flush"},
    };
    const fs::path file = folder_ / "gdata";
    for (const Case& c : cases) {
        // Uses the normal file access, so each case starts from the same complete file.
        ASSERT_TRUE(qv::WriteFileAtomic(file, BytesOf("old contents")));
        FailingIo io(c.stage);
        auto result = qv::WriteFileAtomic(file, BytesOf("new contents that never land"), io);
        ASSERT_FALSE(result) << c.name;
        EXPECT_NE(result.error().message.find(c.message), std::string::npos) << result.error().message;
        EXPECT_NE(result.error().message.find("gdata"), std::string::npos) << result.error().message;
        // The heart of the test: neither failure may touch the contents that were there before.
        EXPECT_EQ(*qv::ReadWholeFile(file), BytesOf("old contents")) << c.name;
        EXPECT_EQ(FilesInFolder(), 1u) << c.name << ": the temporary file is left behind";
    }
}

TEST_F(AtomicFileTest, ALinkedBackupKeepsTheOldContentsWhenTheFileIsReplaced) {
    const fs::path file = folder_ / "00000000.adat";
    const fs::path backup = folder_ / "00000000.adat.bak";
    ASSERT_TRUE(qv::WriteFileAtomic(backup, BytesOf("older backup")));
    ASSERT_TRUE(qv::WriteFileAtomic(file, BytesOf("first")));
    // The backup name is already taken by an older file, which the link has to replace.
    ASSERT_TRUE(qv::LinkFileAtomic(file, backup));
    // When both names already belong to one file, POSIX rename() reports success and removes
    // neither, so a temporary link would stay behind unless it is deleted separately. The count of
    // 2 below covers this.
    ASSERT_TRUE(qv::LinkFileAtomic(file, backup)) << "already the same file";
    ASSERT_TRUE(qv::WriteFileAtomic(file, BytesOf("second")));
    // Both names shared one file until the second write. Replacing must give `file` a new one;
    // writing in place would have changed the backup to "second" as well.
    EXPECT_EQ(*qv::ReadWholeFile(backup), BytesOf("first"));
    EXPECT_EQ(*qv::ReadWholeFile(file), BytesOf("second"));
    EXPECT_EQ(FilesInFolder(), 2u) << "no temporary name is left behind";

    auto missing = qv::LinkFileAtomic(folder_ / "none", backup);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("none"), std::string::npos) << missing.error().message;
    // A link that fails must not cost the backup that is already there.
    EXPECT_EQ(*qv::ReadWholeFile(backup), BytesOf("first"));
}

TEST_F(AtomicFileTest, KeepsThePermissionsOfTheReplacedFile) {
    const fs::path file = folder_ / "extra01.adat";
    ASSERT_TRUE(qv::WriteFileAtomic(file, BytesOf("a")));
    // A file that did not exist before is readable by everyone and writable by its owner.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
    fs::permissions(file, fs::perms(0600));
    ASSERT_TRUE(qv::WriteFileAtomic(file, BytesOf("b")));
    // The new contents come in a new file, so the mode of the old one has to be carried over;
    // otherwise a private file would become readable with the next save.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
}

TEST_F(AtomicFileTest, ReadingReportsMissingOversizedAndOddFiles) {
    const fs::path file = folder_ / "big";
    ASSERT_TRUE(qv::WriteFileAtomic(file, std::vector<std::uint8_t>(100, 7)));
    // The limit is inclusive: 100 bytes pass a limit of 100 and are refused at 99.
    EXPECT_EQ(qv::ReadWholeFile(file, 100)->size(), 100u);
    EXPECT_NE(qv::ReadWholeFile(file, 99).error().message.find("more than the 99 allowed"), std::string::npos);
    EXPECT_NE(qv::ReadWholeFile(folder_ / "none").error().message.find("No such file"), std::string::npos);
    EXPECT_NE(qv::ReadWholeFile(folder_).error().message.find("not a regular file"), std::string::npos);
    // A missing parent folder is an error; it is not created on the way.
    EXPECT_FALSE(qv::WriteFileAtomic(folder_ / "no_folder" / "x", BytesOf("x")));
}
