// The save-file reader on any bytes: up to two streams (a save file's version string and its record),
// the account records decoded from whatever object comes out, and the writer's promise that what it
// writes from a decoded graph reads back. Then the same bytes as the account file of a save folder
// beside a good backup: the load (version test, size limit, recovery) never loses the backup, and the
// value check leaves a record it would not correct again.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"
#include "fuzz/FuzzSupport.h"
#include "game/account/FAccountData.h"
#include "game/account/FAccountValueCheck.h"
#include "game/account/FExtraData01.h"
#include "game/account/FGlobalData.h"
#include "game/account/FLocalSaveFile.h"
#include "game/frame/Constant.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void LoadAsAccountFile(std::span<const std::uint8_t> bytes) {
    static const std::string kName = "fuzz_account";
    // The backup is written once (a save syncs to disk, which would slow every run down); the load must
    // leave it as it is anyway.
    static const std::string backup = [] {
        FAccountData good;
        good.InitFile();
        good.Gold = 1234;
        qv::fuzz::Require(FFunc::SaveLocal(kName + ".bak", good, Constant::AccountVersion).ok());
        return Contents(FFunc::LocalPath(kName + ".bak"));
    }();
    const fs::path folder = fs::path(FFunc::LocalPath(kName)).parent_path();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != kName + ".bak") fs::remove(entry.path());
    std::ofstream(FFunc::LocalPath(kName), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    FLocalSaveFile file(kName, Constant::AccountVersion);
    FAccountData account;
    const FLocalSaveFile::eLOAD_RESULT result = file.Load(account);
    const std::vector<FLocalSaveFile::DamageNotice> notices = FLocalSaveFile::TakeDamageNotices();
    // Damage always ends in the backup; another version is kept aside; the backup is never touched.
    qv::fuzz::Require(result == FLocalSaveFile::eLOAD_RESULT::Loaded ||
                      result == FLocalSaveFile::eLOAD_RESULT::VersionMismatch);
    qv::fuzz::Require(Contents(FFunc::LocalPath(kName + ".bak")) == backup);
    for (const FLocalSaveFile::DamageNotice& notice : notices) {
        qv::fuzz::Require(notice.Kind != FLocalSaveFile::eDAMAGE::Unreadable ||
                          (notice.RestoredFromBackup && account.Gold == 1234));
        qv::fuzz::Require(notice.KeptAs.empty() || Contents(FFunc::LocalPath(notice.KeptAs)) ==
                                                       std::string(qv::fuzz::Text(bytes.data(), bytes.size())));
    }
    if (result != FLocalSaveFile::eLOAD_RESULT::Loaded) return;

    FAccountValueCheck check;
    check.MaxGoods = 9999999999;
    check.MaxPlay = 30;
    check.MaxADBoxRewards = 5;
    check.NowUT = 1800000000000;
    check.TableCharacters = {1, 2, 3, 4};
    (void)check.Apply(account);
    qv::fuzz::Require(account.Gold >= 0 && account.Gold <= check.MaxGoods && account.Cristal >= 0 &&
                      account.Cristal <= check.MaxGoods);
    qv::fuzz::Require(check.Apply(account).empty());
}

void DecodeRecords(const qv::nrbf::Value& root) {
    auto object = root.AsObject();
    if (!object || !*object) return;
    (void)FAccountData::FromNrbf(**object);
    (void)FGlobalData::FromNrbf(**object);
    (void)FExtraData01::FromNrbf(**object);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::QuietProcess();
    const std::span<const std::uint8_t> bytes(data, size);
    for (std::size_t streams : {std::size_t{1}, std::size_t{2}}) {
        auto decoded = qv::nrbf::Read(bytes, streams);
        if (!decoded) continue;
        qv::fuzz::Require(decoded->roots.size() == streams && decoded->end <= size);
        for (const qv::nrbf::Value& root : decoded->roots) DecodeRecords(root);

        auto written = qv::nrbf::Write(decoded->roots);
        if (!written) continue;  // the reader takes more shapes than the writer makes
        auto again = qv::nrbf::Read(*written, streams);
        qv::fuzz::Require(again.ok() && again->end == written->size());
    }
    // Bytes without even a stamp take the one recovery path every time (and its synced copies): the
    // file-level run is for inputs the version test has something to read in.
    if (qv::nrbf::Read(bytes, 1)) LoadAsAccountFile(bytes);
    return 0;
}
