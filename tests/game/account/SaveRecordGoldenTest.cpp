/*
 * Holds the save records against bytes stored in the test data folder, at two levels: the bare
 * record, and the whole file with its version in front. Known records are serialized and compared
 * with the stored bytes, and the stored bytes are decoded and compared with the known records, so
 * writer and reader are each held to the same fixed data. In an update run the stored bytes are
 * rewritten from the present output first, so the byte comparisons then prove nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/persist/AtomicFile.h"
#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"
#include "game/account/FAccountData.h"
#include "game/account/FExtraData01.h"
#include "game/account/FGlobalData.h"
#include "game/frame/Constant.h"
#include "game/frame/FFunc.h"

// The committed bytes pin the save format: a change to a record's class, members, types or lists
// shows up here before it reaches a player's device. After an intended format change, run once with
// QV_UPDATE_GOLDEN=1, then read the new bytes through before committing them.
namespace {

const std::filesystem::path GoldenDir = std::filesystem::path(QV_TEST_DATA_DIR) / "account";

// The record behind the stored account bytes; changing any value here changes them. Gold is larger
// than 32 bits can hold, so a narrowed member would show.
FAccountData KnownAccount() {
    FAccountData account;
    account.LastConnectionTotalDays = 19800;
    account.LastPlayFreeChargeUT = 1710720000000;
    account.Play = 37;
    account.Gold = 123456789012;
    account.Cristal = 250;
    account.SelectCharacterID = 1002;
    account.PresentBox_TimeBox_LastRewardUT = 1710709200000;
    account.PresentBox_ADBox_RemainRewardCount = 2;
    account.MaxPlanetLevel = 4;
    account.CurPlanetLevel = 3;
    // The first character sets all its members, while the other two leave levels to their
    // defaults, so a changed default alters the bytes too.
    account.CharacterDataList = {
        {.CharacterTableID = 1001,
         .bOpenCharacter = true,
         .Level_StatHP = 3,
         .Level_StatAttackPower = 2,
         .Level_StatAttackSpeed = 1,
         .Level_StatMoveSpeed = 1,
         .Level_StatSkillPower = 5},
        {.CharacterTableID = 1002},
        {.CharacterTableID = 1003, .bOpenCharacter = false},
    };
    account.UsedCouponList = {"WELCOME", "QV2024"};
    account.GoogleAchievementList = {eACHIEVEMENT::Survivor, eACHIEVEMENT::NewWorld};
    return account;
}

FGlobalData KnownSettings() {
    FGlobalData settings;
    settings.LastID = "00000000";
    settings.LastPlatform = ePLATFORM::GPGS;
    settings.BGMVolume = 0.5f;
    settings.SoundVolume = 0.75f;
    settings.SkillButton_Right = false;
    settings.TermsAgree = true;
    settings.EnableTutorial_Start = 2;
    settings.EnableTutorial_StatUp = 1;
    settings.FrameQuality = 2;
    return settings;
}

// Writes the record as the single root of a stream. A failed write is recorded and gives an empty
// vector; gtest evaluates the message only when the check fails, so error() is not touched on
// success.
std::vector<std::uint8_t> Serialized(const qv::nrbf::ObjectRef& record) {
    auto bytes = qv::nrbf::Write({qv::nrbf::Value(record)});
    EXPECT_TRUE(bytes) << bytes.error().message;
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// The golden bytes of `file`, rewritten from `bytes` when an update is asked for.
std::vector<std::uint8_t> Golden(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    const auto path = GoldenDir / file;
    // Only the presence of the variable counts, so setting it to 0 also rewrites the files.
    if (std::getenv("QV_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(GoldenDir);
        EXPECT_TRUE(qv::WriteFileAtomic(path, bytes));
    }
    auto golden = qv::ReadWholeFile(path);
    EXPECT_TRUE(golden) << path << ": " << golden.error().message;
    // A file that cannot be read has already failed the test; the empty result lets the caller go
    // on to its comparison.
    return golden ? *golden : std::vector<std::uint8_t>{};
}

FExtraData01 KnownExtra() {
    FExtraData01 extra;
    extra.TryInGameCount = 7;
    // A negative value, so that the sign is pinned as well.
    extra.OpendInAppReviewDepth = -1;
    return extra;
}

// A whole save file as an earlier build wrote it (the version, then the record) loads into `known`,
// and saving what was loaded writes the stored bytes again.
template <class T>
void ExpectStoredFileRoundTrips(const std::filesystem::path& folder, const std::string& name, const T& known,
                                const std::string& version) {
    // The folder must be the data folder in force, because saving and loading are given bare
    // names. A failed ASSERT leaves this helper but not the calling test, which goes on with the
    // next file.
    SCOPED_TRACE(name);
    const auto stored = GoldenDir / "saves" / name;
    if (std::getenv("QV_UPDATE_GOLDEN")) {
        ASSERT_TRUE(FFunc::SaveLocal(name, known, version));
        std::filesystem::create_directories(stored.parent_path());
        std::filesystem::copy_file(folder / name, stored, std::filesystem::copy_options::overwrite_existing);
    }
    const auto storedBytes = qv::ReadWholeFile(stored);
    ASSERT_TRUE(storedBytes) << stored << ": " << storedBytes.error().message;
    // Loading works on a copy, so the stored file itself is not opened by the game's loader.
    std::filesystem::copy_file(stored, folder / name, std::filesystem::copy_options::overwrite_existing);

    T loaded;
    const FLoadLocalResult load = FFunc::LoadLocal(name, loaded, version);
    ASSERT_TRUE(load) << load.error;
    EXPECT_TRUE(loaded == known);

    // With the copy gone, the bytes compared below can only come from the new save.
    std::filesystem::remove(folder / name);
    ASSERT_TRUE(FFunc::SaveLocal(name, loaded, version));
    const auto written = qv::ReadWholeFile(folder / name);
    ASSERT_TRUE(written);
    // Equal values could still hide a changed layout; equal bytes cannot.
    EXPECT_EQ(*written, *storedBytes);
}

// Decodes a stream and returns its first root, or null when decoding fails or the root is not an
// object. Callers must therefore check the result before using it.
qv::nrbf::ObjectRef ReadRoot(const std::vector<std::uint8_t>& bytes) {
    auto decoded = qv::nrbf::Read(bytes);
    if (!decoded) {
        ADD_FAILURE() << decoded.error().message;
        return nullptr;
    }
    // Bytes left over behind the record count as a failure.
    EXPECT_EQ(decoded->end, bytes.size());
    auto root = decoded->roots.at(0).AsObject();
    return root ? *root : nullptr;
}

}  // namespace

TEST(SaveRecordGolden, AccountWritesTheCommittedBytes) {
    const auto bytes = Serialized(KnownAccount().ToNrbf());
    EXPECT_EQ(bytes, Golden("FAccountData.nrbf", bytes));
}

TEST(SaveRecordGolden, AccountLoadsBackFieldByField) {
    const auto root = ReadRoot(Golden("FAccountData.nrbf", Serialized(KnownAccount().ToNrbf())));
    ASSERT_TRUE(root);
    // Class and library names are stored within the record, so a change to either changes the
    // format even if the members stay the same.
    EXPECT_EQ(root->ClassName(), "FAccountData");
    EXPECT_EQ(root->Library(), "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    auto loaded = FAccountData::FromNrbf(*root);
    ASSERT_TRUE(loaded) << loaded.error().message;

    // Separate comparisons name the member that went wrong, which one comparison of whole records
    // would not.
    const FAccountData expected = KnownAccount();
    EXPECT_EQ(loaded->LastConnectionTotalDays, expected.LastConnectionTotalDays);
    EXPECT_EQ(loaded->LastPlayFreeChargeUT, expected.LastPlayFreeChargeUT);
    EXPECT_EQ(loaded->Play, expected.Play);
    EXPECT_EQ(loaded->Gold, expected.Gold);
    EXPECT_EQ(loaded->Cristal, expected.Cristal);
    EXPECT_EQ(loaded->SelectCharacterID, expected.SelectCharacterID);
    EXPECT_EQ(loaded->PresentBox_TimeBox_LastRewardUT, expected.PresentBox_TimeBox_LastRewardUT);
    EXPECT_EQ(loaded->PresentBox_ADBox_RemainRewardCount, expected.PresentBox_ADBox_RemainRewardCount);
    EXPECT_EQ(loaded->MaxPlanetLevel, expected.MaxPlanetLevel);
    EXPECT_EQ(loaded->CurPlanetLevel, expected.CurPlanetLevel);
    // The loop below indexes three characters, so a shorter list has to end the test here.
    ASSERT_EQ(loaded->CharacterDataList.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const FCharacterData& got = loaded->CharacterDataList[i];
        const FCharacterData& want = expected.CharacterDataList[i];
        EXPECT_EQ(got.CharacterTableID, want.CharacterTableID);
        EXPECT_EQ(got.bOpenCharacter, want.bOpenCharacter);
        EXPECT_EQ(got.Level_StatHP, want.Level_StatHP);
        EXPECT_EQ(got.Level_StatAttackPower, want.Level_StatAttackPower);
        EXPECT_EQ(got.Level_StatAttackSpeed, want.Level_StatAttackSpeed);
        EXPECT_EQ(got.Level_StatMoveSpeed, want.Level_StatMoveSpeed);
        EXPECT_EQ(got.Level_StatSkillPower, want.Level_StatSkillPower);
    }
    EXPECT_EQ(loaded->UsedCouponList, expected.UsedCouponList);
    EXPECT_EQ(loaded->GoogleAchievementList, expected.GoogleAchievementList);
}

TEST(SaveRecordGolden, SettingsAndExtraRoundTripThroughTheirCommittedBytes) {
    const FExtraData01 extra = KnownExtra();

    const auto settingsBytes = Serialized(KnownSettings().ToNrbf());
    EXPECT_EQ(settingsBytes, Golden("FGlobalData.nrbf", settingsBytes));
    const auto extraBytes = Serialized(extra.ToNrbf());
    EXPECT_EQ(extraBytes, Golden("FExtraData01.nrbf", extraBytes));

    // Decoding starts from the stored bytes rather than those just written, so a writer and reader
    // that changed together cannot hide it.
    auto settingsRoot = ReadRoot(Golden("FGlobalData.nrbf", settingsBytes));
    ASSERT_TRUE(settingsRoot);
    auto settings = FGlobalData::FromNrbf(*settingsRoot);
    ASSERT_TRUE(settings) << settings.error().message;
    EXPECT_TRUE(*settings == KnownSettings());

    auto extraRoot = ReadRoot(Golden("FExtraData01.nrbf", extraBytes));
    ASSERT_TRUE(extraRoot);
    auto loadedExtra = FExtraData01::FromNrbf(*extraRoot);
    ASSERT_TRUE(loadedExtra) << loadedExtra.error().message;
    EXPECT_TRUE(*loadedExtra == extra);
}

TEST(SaveRecordGolden, StoredSaveFilesLoadAndSaveAgainByteForByte) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "qv_stored_saves";
    // A run that was cut short may have left files here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // This test has no fixture, so it sets the data folder by hand before the first save and
    // clears it at the end; the setting would otherwise outlast the test and point to a deleted
    // folder.
    Constant::SetDataFolder(folder);
    ExpectStoredFileRoundTrips(folder, "gdata", KnownSettings(), Constant::GlobalVersion);
    ExpectStoredFileRoundTrips(folder, "00000000.adat", KnownAccount(), Constant::AccountVersion);
    ExpectStoredFileRoundTrips(folder, "extra01.adat", KnownExtra(), Constant::Extra01Version);
    Constant::SetDataFolder({});
    std::filesystem::remove_all(folder);
}
