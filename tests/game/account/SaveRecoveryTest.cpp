// Hostile save folders: each case puts one thing in place of the account file (beside a good backup
// of 100 gold, or a damaged one), loads the account as the game does, saves twice and loads again.
#include "tests/game/account/AccountTestFixture.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>

#include "engine/persist/AtomicFile.h"
#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"
#include "game/account/FAccountValueCheck.h"

namespace {

namespace fs = std::filesystem;
using eDAMAGE = FLocalSaveFile::eDAMAGE;

// Path is made public, and the two save helpers stand beside it, because the case functions reach
// them through a SaveRecoveryTest reference; a test class derived from this one cannot use
// protected members through such a reference. Main and Backup can stay protected, as they are
// static and named without an object.
class SaveRecoveryTest : public AccountTest {
public:
    using AccountTest::Path;

    // Saves an account with one character that is also the selected one. The gold tells later
    // which file a load used, and `name` lets the same helper write the main file or the backup.
    void SaveAccount(const std::string& name, std::int64_t gold, const std::string& version = "1.1.0") {
        FAccountData data;
        data.Gold = gold;
        data.CharacterDataList.resize(1);
        data.CharacterDataList[0].CharacterTableID = data.SelectCharacterID = 1;
        ASSERT_TRUE(FFunc::SaveLocal(name, data, version));
    }
    // The good account with its first stream replaced by `stamp`.
    void SaveWithStamp(const std::string& stamp) {
        SaveAccount(Main, 100);
        // Both streams are read and the second root is written back as it was, so the result is
        // still a well-formed file and only the stamp differs.
        auto streams = qv::nrbf::Read(*qv::ReadWholeFile(Path(Main)), 2);
        ASSERT_TRUE(streams);
        auto bytes = qv::nrbf::Write({qv::nrbf::Value(stamp), streams->roots[1]});
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(qv::WriteFileAtomic(Path(Main), *bytes));
    }

protected:
    // The files whose names start with `prefix`.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            n += entry.path().filename().string().starts_with(prefix);
        return n;
    }

    static constexpr const char* Main = "00000000.adat";
    static constexpr const char* Backup = "00000000.adat.bak";
};

struct Case {
    const char* what;
    std::function<void(SaveRecoveryTest&)> make;  // writes the main file (and a damaged backup if it wants one)
    // True when an intact backup of 100 gold is written first. When false, `make` has to write the
    // backup itself, since the test reads that file in every case.
    bool goodBackup;
    std::int64_t gold;  // what the account holds after loading
    eDAMAGE kind;
    bool kept;  // a ".damaged-" copy stays beside the save
};

TEST_F(SaveRecoveryTest, EveryHostileSaveFileIsToldAndLosesNothing) {
    const std::vector<std::uint8_t> garbage{0, 1, 2, 3, 4, 5, 6, 7};
    // A gold of 100 means the backup was loaded, 0 that it was not. The two foreign versions end
    // at 0 although a good backup exists, and their file is kept. An absent main file, or a link
    // that leads nowhere, counts as Missing and leaves no copy, as there is nothing to keep.
    // /dev/zero never ends, so a reader that reads on to the end would never come back from that
    // case.
    const Case cases[] = {
        {"missing", [](auto&) {}, true, 100, eDAMAGE::Missing, false},
        {"dangling link", [](auto& t) { fs::create_symlink("nowhere", t.Path(Main)); }, true, 100, eDAMAGE::Missing,
         false},
        {"link loop",
         [](auto& t) {
             // The two links point at each other, so following either never reaches a file.
             fs::create_symlink("loop-b", t.Path(Main));
             fs::create_symlink(Main, t.Path("loop-b"));
         },
         true, 100, eDAMAGE::Missing, false},
        {"foreign version 9.9.9", [](auto& t) { t.SaveWithStamp("9.9.9"); }, true, 0, eDAMAGE::OtherVersion, true},
        {"old version 1.0.0", [](auto& t) { t.SaveWithStamp("1.0.0"); }, true, 0, eDAMAGE::OtherVersion, true},
        {"flipped byte in the stamp", [](auto& t) { t.SaveWithStamp("1.1\x01"); }, true, 100, eDAMAGE::Unreadable,
         true},
        {"60 MB stamp", [](auto& t) { t.SaveWithStamp(std::string(60 << 20, '1')); }, true, 100, eDAMAGE::Unreadable,
         true},
        {"mode 000",
         [](auto& t) {
             // A gold of 7 differs from the backup's 100, so a load that got through to this file
             // would show.
             t.SaveAccount(Main, 7);
             ::chmod(t.Path(Main).c_str(), 0);
             // The superuser reads any file: the damage is then in the contents.
             if (::geteuid() == 0) std::filesystem::resize_file(t.Path(Main), 5);
         },
         true, 100, eDAMAGE::Unreadable, true},
        {"pipe", [](auto& t) { ASSERT_EQ(::mkfifo(t.Path(Main).c_str(), 0644), 0); }, true, 100, eDAMAGE::Unreadable,
         true},
        {"socket",
         [](auto& t) {
             // Binding creates the socket's entry in the folder and closing the descriptor does
             // not remove it, so the path still holds a socket when the account loads.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", t.Path(Main).c_str());
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
             ::close(fd);
         },
         true, 100, eDAMAGE::Unreadable, true},
        {"device", [](auto& t) { fs::create_symlink("/dev/zero", t.Path(Main)); }, true, 100, eDAMAGE::Unreadable,
         true},
        {"damaged, damaged backup",
         [&](auto& t) {
             // With both files unreadable nothing is left to restore, so the gold is 0 and the
             // notice must not speak of a backup.
             ASSERT_TRUE(qv::WriteFileAtomic(t.Path(Main), garbage));
             ASSERT_TRUE(qv::WriteFileAtomic(t.Path(Backup), garbage));
         },
         false, 0, eDAMAGE::Unreadable, true},
        {"missing, damaged backup", [&](auto& t) { ASSERT_TRUE(qv::WriteFileAtomic(t.Path(Backup), garbage)); }, false,
         0, eDAMAGE::Missing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty folder. Removing a link removes only the link, so
        // /dev/zero itself is not touched.
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
        if (c.goodBackup) SaveAccount(Backup, 100);
        c.make(*this);
        const auto backupBefore = *qv::ReadWholeFile(Path(Backup));

        // The capture starts after the set-up, so the errors checked below come from the load.
        qv::LogCapture log;
        EXPECT_EQ(Account().ReloadAccountData().Gold, c.gold);
        // Taking the notices now leaves only those of the second load for the check at the end of
        // the loop.
        auto notices = FLocalSaveFile::TakeDamageNotices();
        ASSERT_EQ(notices.size(), 1u) << "the player is told once";
        EXPECT_EQ(notices[0].Kind, c.kind);
        EXPECT_EQ(notices[0].RestoredFromBackup, c.gold == 100);
        EXPECT_EQ(Count("00000000.adat.damaged-"), c.kept ? 1 : 0);
        EXPECT_FALSE(log.Errors().empty()) << "and the log says what happened";

        // A value that no file held before, to show at the second load that the saves were read
        // back.
        Account().GetAccountData().Cristal = 3;
        ASSERT_TRUE(Account().SaveLocal());
        ASSERT_TRUE(Account().SaveLocal());
        struct stat info {};
        ASSERT_EQ(::stat(Path(Main).c_str(), &info), 0);
        // Whatever link or special file stood here, a regular file has to be in its place now.
        // stat follows links, so a dangling one would already have failed above.
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0600, 0600u) << "the save is written back readable";
        // After a restore the saves may write the backup anew, so its bytes are compared only
        // where it was not used.
        if (c.gold != 100) {
            EXPECT_EQ(*qv::ReadWholeFile(Path(Backup)), backupBefore) << "a backup not used stays as it was";
        }
        EXPECT_EQ(Account().ReloadAccountData().Gold, c.gold);
        EXPECT_EQ(Account().GetAccountData().Cristal, 3);
        EXPECT_TRUE(FLocalSaveFile::TakeDamageNotices().empty());
        ::chmod(Path(Main).c_str(), 0644);
    }
}

// The values of a loaded account are held in their ranges, reported once, and saved corrected.
TEST_F(SaveRecoveryTest, ValuesOutsideTheirRangeAreCorrectedOnLoad) {
    FAccountData data;
    data.Gold = -5;
    data.Cristal = INT64_MAX;
    data.Play = -1;
    data.MaxPlanetLevel = 0;
    // Lies above the corrected MaxPlanetLevel of 1, and so is brought down to 1 as well.
    data.CurPlanetLevel = 7;
    data.LastPlayFreeChargeUT = INT64_MIN;
    data.SelectCharacterID = 3;  // locked
    data.CharacterDataList.resize(3);
    for (int i = 0; i < 3; ++i) data.CharacterDataList[static_cast<std::size_t>(i)].CharacterTableID = i + 1;
    // Only character 2 stays owned, so the selection of the locked 3 has to move to it.
    data.CharacterDataList[0].bOpenCharacter = false;
    data.CharacterDataList[2].bOpenCharacter = false;
    data.CharacterDataList[1].Level_StatHP = -3;
    data.CharacterDataList[1].Level_StatMoveSpeed = INT32_MAX;
    ASSERT_TRUE(FFunc::SaveLocal(Main, data, "1.1.0"));

    qv::LogCapture log;
    const FAccountData& loaded = Account().ReloadAccountData();
    EXPECT_EQ(loaded.Gold, 0);
    EXPECT_EQ(loaded.Cristal, UAccountData::MaxGoodsCount);
    EXPECT_EQ(loaded.Play, 0);
    EXPECT_EQ(loaded.MaxPlanetLevel, 1);
    EXPECT_EQ(loaded.CurPlanetLevel, 1);
    EXPECT_EQ(loaded.LastPlayFreeChargeUT, 0);
    EXPECT_EQ(loaded.SelectCharacterID, 2) << "the first owned character";
    EXPECT_EQ(loaded.CharacterDataList[1].Level_StatHP, 1);
    EXPECT_EQ(loaded.CharacterDataList[1].Level_StatMoveSpeed, FAccountValueCheck::MaxStatLevel);
    EXPECT_EQ(log.Errors().size(), 1u) << "one report for the whole record";
    EXPECT_TRUE(log.Contains("Gold -5 -> 0"));

    Account().AddCristal(UAccountData::MaxGoodsCount);
    EXPECT_EQ(Account().GetAccountData().Cristal, UAccountData::MaxGoodsCount) << "adding at the cap stays at the cap";
    // Drops the report of the first load, so an error seen now would mean that the file still held
    // bad values.
    log.Clear();
    EXPECT_EQ(Account().ReloadAccountData().SelectCharacterID, 2) << "the corrected record was saved";
    EXPECT_TRUE(log.Errors().empty());

    // No character owned at all: the first one is given back, so a stage always has a player.
    data.CharacterDataList[1].bOpenCharacter = false;
    // `data` still holds the uncorrected values, now with all three characters locked and the
    // locked 3 selected.
    ASSERT_TRUE(FFunc::SaveLocal(Main, data, "1.1.0"));
    const FAccountData& none = Account().ReloadAccountData();
    EXPECT_EQ(none.SelectCharacterID, 1);
    EXPECT_TRUE(none.CharacterDataList[0].bOpenCharacter);
}

}  // namespace
