// Saves under faults: a process killed at any point of a save, and a data folder that takes no more bytes.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/persist/AtomicFile.h"
#include "game/account/FAccountData.h"
#include "tests/game/account/AccountTestFixture.h"

namespace {

using SaveFaultTest = AccountTest;

// Every save of the killed children is numbered: save n holds n gold, 2n crystals and a coupon list
// whose length changes with n, so a record mixed from two saves or cut short cannot pass for either.
void MarkSave(FAccountData& data, std::int64_t n) {
    data.Gold = n;
    data.Cristal = 2 * n;
    data.UsedCouponList.assign(static_cast<std::size_t>(n % 5), "COUPON" + std::to_string(n));
}

bool IsSave(const FAccountData& data, std::int64_t n) {
    FAccountData expected = data;
    MarkSave(expected, n);
    return data == expected;
}

// The child: loads the account as the game does and saves it again and again, telling the parent the
// number of every save that returned, until it is killed.
[[noreturn]] void SaveUntilKilled(UAccountData& account, int reportFd) {
    FAccountData& data = account.ReloadAccountData();
    for (int i = 0; i < 100000; ++i) {
        const std::int64_t next = data.Gold + 1;
        MarkSave(data, next);
        if (!account.SaveLocal()) _exit(3);
        if (write(reportFd, &next, sizeof next) != sizeof next) _exit(4);
    }
    _exit(0);
}

// The number of the last save the child finished, from its reports.
std::int64_t LastReported(int fd, std::int64_t before, long& saves) {
    std::int64_t n = before;
    std::int64_t read_n = 0;
    while (read(fd, &read_n, sizeof read_n) == sizeof read_n) {
        n = read_n;
        ++saves;
    }
    return n;
}

// In memory where the machine has a memory file system: a kill does not undo what reached the kernel, so
// the disk adds nothing here but time, and fast saves let the kills land at many more points of a save.
std::filesystem::path FastFolder(const std::filesystem::path& fallback) {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    if (!std::filesystem::is_directory(shm, ec) || access(shm.c_str(), W_OK) != 0) return fallback;
    return shm / fallback.filename();
}

TEST_F(SaveFaultTest, AKillAtAnyPointOfASaveLeavesTheOldOrTheNewRecord) {
    constexpr int kKills = 200;
    const std::filesystem::path savesFolder = FastFolder(folder);
    std::filesystem::create_directories(savesFolder);
    Constant::SetDataFolder(savesFolder);
    MarkSave(Account().GetAccountData(), 0);
    ASSERT_TRUE(Account().SaveLocal());

    std::mt19937 random(20240318);
    std::uniform_int_distribution<int> delayMicros(0, 10000);
    std::int64_t last = 0;
    long saves = 0;
    int midSave = 0;  // kills that landed after a save began and before it was reported
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveUntilKilled(Account(), fds[1]);
        }
        close(fds[1]);
        // The kill comes while the child is saving: after its first save returned, at a random moment.
        std::int64_t first = 0;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        ++saves;
        last = first;
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        const std::int64_t reported = LastReported(fds[0], last, saves);
        close(fds[0]);

        FAccountData stored;
        FLocalSaveFile file("00000000.adat", "1.1.0");
        ASSERT_EQ(file.Load(stored), FLocalSaveFile::eLOAD_RESULT::Loaded) << "after kill " << kill;
        ASSERT_FALSE(FLocalSaveFile::HasDamageNotices()) << "after kill " << kill;
        // The save in flight when the kill came either landed whole or not at all.
        ASSERT_TRUE(IsSave(stored, reported) || IsSave(stored, reported + 1))
            << "after kill " << kill << ": gold " << stored.Gold << ", last reported save " << reported;
        if (stored.Gold == reported + 1) ++midSave;
        last = stored.Gold;
    }
    int leftovers = 0;  // temporary files of the saves that were cut short; the last load removed them
    for (const auto& entry : std::filesystem::directory_iterator(savesFolder))
        leftovers += entry.path().filename().string().find(".tmp-") != std::string::npos;
    std::printf(
        "%d kills survived over %ld saves in %s (%d kills after a save's rename, before its report; "
        "%d temporary files left)\n",
        kKills, saves, savesFolder.c_str(), midSave, leftovers);
    EXPECT_GE(saves, kKills);
    EXPECT_EQ(leftovers, 0);
    if (savesFolder != folder) std::filesystem::remove_all(savesFolder);
}

// The system calls of a full disk: every write is refused.
class FullDisk : public qv::FileIo {
public:
    long Write(int, const void*, std::size_t) override {
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(SaveFaultTest, AFullDataFolderFailsTheSaveAndKeepsThePreviousOne) {
    MarkSave(Account().GetAccountData(), 7);
    ASSERT_TRUE(Account().SaveLocal());

    FullDisk full;
    FLocalSaveFile::SetFileIo(&full);
    MarkSave(Account().GetAccountData(), 8);
    qv::LogCapture log;
    EXPECT_FALSE(Account().SaveLocal());
    FLocalSaveFile::SetFileIo(nullptr);
    EXPECT_TRUE(log.Contains("Save 00000000.adat failed")) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Contains(std::strerror(ENOSPC))) << testing::PrintToString(log.Errors());

    FAccountData stored;
    FLocalSaveFile file("00000000.adat", "1.1.0");
    ASSERT_EQ(file.Load(stored), FLocalSaveFile::eLOAD_RESULT::Loaded);
    EXPECT_TRUE(IsSave(stored, 7));
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

    EXPECT_TRUE(Account().SaveLocal());  // room again: the change that failed is saved now
    ASSERT_EQ(file.Load(stored), FLocalSaveFile::eLOAD_RESULT::Loaded);
    EXPECT_TRUE(IsSave(stored, 8));
}

}  // namespace
