/*
 * Drives the account manager through first load, reload, saving and the periodic check, and
 * compares the record in memory with the file on disk and the captured log. The managers come into
 * being at the first Account() call and the account file is read later, when its data is first
 * asked for, so a test can plant files before that. The fixture's clock stands at noon until a
 * test moves it, which makes the names of kept damaged files predictable.
 */
#include "tests/game/account/AccountTestFixture.h"

#include "engine/persist/AtomicFile.h"

namespace {

using AccountFileTest = AccountTest;

std::vector<int> Ids(const FAccountData& data) {
    std::vector<int> ids;
    for (const FCharacterData& character : data.CharacterDataList) ids.push_back(character.CharacterTableID);
    return ids;
}

// Reads a save with a loader of its own, past the manager, so the result shows the disk and not
// the memory. ASSERT cannot be used in a function that returns a value, so after a failed load the
// caller still gets a record and goes on.
FAccountData Stored(const std::string& name) {
    FAccountData data;
    FLocalSaveFile file(name, "1.1.0");
    EXPECT_EQ(file.Load(data), FLocalSaveFile::eLOAD_RESULT::Loaded);
    return data;
}

TEST_F(AccountFileTest, AFreshInstallIsAGuestWithEveryCharacter) {
    FAccountData& data = Account().GetAccountData();
    EXPECT_EQ(Account().SavePath_AccountData, "00000000.adat");
    EXPECT_EQ(UGlobalData::Inst()->GetGlobalData().LastID, "00000000");
    EXPECT_TRUE(std::filesystem::exists(Path("gdata")));
    EXPECT_EQ(Ids(data), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(data.CharacterDataList[0].bOpenCharacter);
    EXPECT_FALSE(data.CharacterDataList[2].bOpenCharacter);
    EXPECT_EQ(data.SelectCharacterID, 1);
    EXPECT_EQ(data.Play, 50);
    EXPECT_EQ(data.LastPlayFreeChargeUT, now);
    // Noon is 1710763200000 ms; divided by 86400000 that is 19800.5, so the stored day is 19800.
    EXPECT_EQ(data.LastConnectionTotalDays, static_cast<int>(now / Day));
    EXPECT_EQ(data.PresentBox_ADBox_RemainRewardCount, 3);
    // The test has not saved anything itself, so this match shows that creating the account also
    // writes it.
    EXPECT_EQ(Stored("00000000.adat"), data);
}

TEST_F(AccountFileTest, CharactersAddedToTheTableJoinAnOldAccountAndAreSaved) {
    Account().GetAccountData();
    // The new table replaces the old one whole, while the file still lists 1, 2 and 3. The reload
    // has to add 4, locked by its 1, and 5, open by its 0.
    LoadTables("1,0\n2,0\n3,1\n4,1\n5,0\n");
    FAccountData& data = Account().ReloadAccountData();
    EXPECT_EQ(Ids(data), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(data.CharacterDataList[3].bOpenCharacter);
    EXPECT_TRUE(data.CharacterDataList[4].bOpenCharacter);
    EXPECT_EQ(Ids(Stored("00000000.adat")), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(AccountFileTest, NeighboursWrapAround) {
    Account().GetAccountData();
    // The list is a ring of 1, 2, 3. The unknown 99 has no place in it and gets the last character
    // as previous and the first as next.
    struct Case {
        int id, prev, next;
    } cases[] = {{1, 3, 2}, {2, 1, 3}, {3, 2, 1}, {99, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Account().GetPrevCharacterID(c.id), c.prev);
        EXPECT_EQ(Account().GetNextCharacterID(c.id), c.next);
    }
}

TEST_F(AccountFileTest, AMissingCharacterIsReportedAndAnswersNone) {
    Account().GetAccountData().SelectCharacterID = 2;
    EXPECT_EQ(Account().GetCurrentCharacterData()->CharacterTableID, 2);
    qv::LogCapture log;
    EXPECT_EQ(Account().GetCharacterData(42), nullptr);
    EXPECT_TRUE(log.Contains("Assert !! ["));
}

TEST_F(AccountFileTest, SettingTheClockBackADayStartsANewDay) {
    FAccountData& data = Account().GetAccountData();
    data.PresentBox_ADBox_RemainRewardCount = 0;
    int newDays = 0;
    Account().NextDayDelegate += [&] { ++newDays; };
    Step();
    EXPECT_EQ(newDays, 0);

    // The day number drops from 19800 to 19799, so a check that looked for a larger number would
    // miss it. The wait runs 20 engine frames of 0.25 s and leaves the fixture's clock alone.
    now -= Day;
    WaitReal(5);
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(data.LastConnectionTotalDays, static_cast<int>(now / Day));
    EXPECT_EQ(data.PresentBox_ADBox_RemainRewardCount, 3);
    EXPECT_EQ(Stored("00000000.adat").LastConnectionTotalDays, data.LastConnectionTotalDays);
    // The stored day now equals today, so a further check must not announce it again.
    WaitReal(5);
    EXPECT_EQ(newDays, 1);
}

TEST_F(AccountFileTest, TheCheckWaitsForTheAccountWithoutLoadingIt) {
    Account();
    WaitReal(10);
    EXPECT_FALSE(Account().AccountData.has_value());
    EXPECT_FALSE(std::filesystem::exists(Path("00000000.adat")));
}

// Another version is replaced by a new account, but kept beside it first, and the backup of the
// version it replaced stays as it was for the whole run.
TEST_F(AccountFileTest, AnotherVersionIsKeptAndReplacedByANewAccount) {
    FAccountData old;
    old.Gold = 5000;
    ASSERT_TRUE(FFunc::SaveLocal("00000000.adat", old, "1.0.0"));
    ASSERT_TRUE(FFunc::SaveLocal("00000000.adat.bak", old, "1.0.0"));
    const auto oldBytes = *qv::ReadWholeFile(Path("00000000.adat"));
    qv::LogCapture log;
    // The backup is of version 1.0.0 too, so its 5000 gold is no substitute and the account starts
    // from zero.
    EXPECT_EQ(Account().GetAccountData().Gold, 0);
    EXPECT_TRUE(log.Contains("00000000.adat 버젼이 맞지 않습니다."));
    EXPECT_TRUE(log.Contains("Save 00000000.adat is of version 1.0.0, not 1.1.0"));
    EXPECT_EQ(Stored("00000000.adat").Gold, 0);
    EXPECT_EQ(*qv::ReadWholeFile(Path("00000000.adat.damaged-20240318-120000")), oldBytes);
    // A usual save turns the file before it into the backup, so a second one would put the new
    // account there.
    Account().SaveLocal();
    Account().SaveLocal();
    EXPECT_EQ(*qv::ReadWholeFile(Path("00000000.adat.bak")), oldBytes) << "the backup is left alone";
    auto notices = FLocalSaveFile::TakeDamageNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Kind, FLocalSaveFile::eDAMAGE::OtherVersion);
    EXPECT_EQ(notices[0].KeptAs, "00000000.adat.damaged-20240318-120000");
}

TEST_F(AccountFileTest, ADamagedFileIsKeptAndTheBackupLoaded) {
    Account().GetAccountData().Gold = 100;
    Account().SaveLocal();
    Account().GetAccountData().Gold = 200;
    Account().SaveLocal();  // the 100-gold save becomes the backup
    ASSERT_EQ(Stored("00000000.adat.bak").Gold, 100);

    // Half of the file is written back directly, not through a save, so the backup with 100 gold
    // stays untouched.
    auto bytes = *qv::ReadWholeFile(Path("00000000.adat"));
    std::vector<std::uint8_t> damaged(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    ASSERT_TRUE(qv::WriteFileAtomic(Path("00000000.adat"), damaged));

    qv::LogCapture log;
    EXPECT_EQ(Account().ReloadAccountData().Gold, 100);
    EXPECT_TRUE(log.Contains("Save 00000000.adat cannot be read"));
    const std::string keptAs = "00000000.adat.damaged-20240318-120000";
    EXPECT_EQ(*qv::ReadWholeFile(Path(keptAs)), damaged);
    EXPECT_EQ(Stored("00000000.adat").Gold, 100);

    auto notices = FLocalSaveFile::TakeDamageNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].File, "00000000.adat");
    EXPECT_EQ(notices[0].KeptAs, keptAs);
    EXPECT_TRUE(notices[0].RestoredFromBackup);
}

TEST_F(AccountFileTest, ADamagedFileWithoutBackupIsKeptAndNeverBecomesTheBackup) {
    const std::vector<std::uint8_t> garbage{0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(qv::WriteFileAtomic(Path("00000000.adat"), garbage));

    FAccountData& data = Account().GetAccountData();
    EXPECT_EQ(data.Gold, 0);
    EXPECT_EQ(Ids(data), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(*qv::ReadWholeFile(Path("00000000.adat.damaged-20240318-120000")), garbage);
    EXPECT_FALSE(std::filesystem::exists(Path("00000000.adat.bak")));
    auto notices = FLocalSaveFile::TakeDamageNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0].RestoredFromBackup);

    Account().SaveLocal();  // now the backup is the fresh, good account
    EXPECT_EQ(Stored("00000000.adat.bak"), data);
}

TEST_F(AccountFileTest, ARecordOfTheWrongShapeCountsAsDamage) {
    FAccountData account;
    auto record = account.ToNrbf();
    // The record is still well formed, so the mistake comes to light when its members are read,
    // not when its bytes are decoded.
    record->Members()[2] = {"Play", qv::nrbf::TypeInfo::String(), std::string("fifty")};  // Play holds text
    ASSERT_TRUE(FFunc::SaveLocalValue("00000000.adat", record, "1.1.0"));
    EXPECT_EQ(Account().GetAccountData().Play, 50);
    auto notices = FLocalSaveFile::TakeDamageNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].Problem.find("FAccountData.Play"), std::string::npos);
}

TEST_F(AccountFileTest, TheExtraRecordStartsAtZeroAndIsSaved) {
    FExtraData01& extra = Account().GetExtraData01();
    EXPECT_EQ(extra.TryInGameCount, 0);
    EXPECT_TRUE(std::filesystem::exists(Path("extra01.adat")));
    extra.TryInGameCount = 4;
    Account().SaveExtra01();
    // Dropping the record in memory forces the next call to read the file. The reference extra is
    // not used after this point.
    Account().ExtraData01.reset();
    EXPECT_EQ(Account().GetExtraData01().TryInGameCount, 4);
}

}  // namespace
