/*
 * Keeps a save file recoverable: it backs up the current file before a save, sets unreadable files
 * aside under a new name and puts the backup back. Two flags steer this: _bMainDamaged stops a bad
 * main file from replacing the backup, and _bBackupFrozen stops a backup that could not be used
 * from being overwritten. A damaged file has to be set aside before _RestoreFromBackup writes over
 * its name. Damage notices and save failures gather in lists shared by all save files until
 * someone takes them.
 */
#include "game/account/FLocalSaveFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/persist/AtomicFile.h"
#include "engine/persist/FolderLock.h"
#include "game/frame/Constant.h"
#include "game/frame/FTime.h"

namespace {

std::vector<FLocalSaveFile::DamageNotice>& Notices() {
    static std::vector<FLocalSaveFile::DamageNotice> notices;
    return notices;
}

std::vector<FLocalSaveFile::SaveFailure>& SaveFailures() {
    static std::vector<FLocalSaveFile::SaveFailure> failures;
    return failures;
}

// "20240318-143005": the local time of the clock, for the kept copy's name.
std::string TimeStamp() {
    const std::time_t seconds = static_cast<std::time_t>(FTime::LocalUT() / 1000);
    std::tm local{};
    gmtime_r(&seconds, &local);  // LocalUT already counts local time
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Reads the whole source before writing, so a failed read leaves the target untouched; `problem`
// is set only on failure.
bool CopyAtomically(const std::filesystem::path& from, const std::filesystem::path& to, std::string& problem) {
    auto bytes = qv::ReadWholeFile(from);
    if (!bytes) {
        problem = bytes.error().message;
        return false;
    }
    auto written = qv::WriteFileAtomic(to, *bytes, FLocalSaveFile::FileIo());
    if (!written) problem = written.error().message;
    return written.ok();
}

qv::FileIo*& FileIoSlot() {
    static qv::FileIo* io = nullptr;
    return io;
}

}  // namespace

// Without an installed FileIo the system one is used, so SetFileIo(nullptr) restores it. The
// installed object is not owned and must outlive its use here.
qv::FileIo& FLocalSaveFile::FileIo() { return FileIoSlot() ? *FileIoSlot() : qv::FileIo::System(); }

void FLocalSaveFile::SetFileIo(qv::FileIo* io) { FileIoSlot() = io; }

bool FLocalSaveFile::HasDamageNotices() { return !Notices().empty(); }

std::vector<FLocalSaveFile::DamageNotice> FLocalSaveFile::TakeDamageNotices() {
    std::vector<DamageNotice> taken;
    // The swap empties the shared list, so each notice is handed out once.
    taken.swap(Notices());
    return taken;
}

// One failure a file, the newest: a game that cannot save keeps trying, and the player needs to hear
// of each file once.
void FLocalSaveFile::_ReportSaveFailure(const std::string& problem) const {
    std::vector<SaveFailure>& failures = SaveFailures();
    std::erase_if(failures, [&](const SaveFailure& f) { return f.File == _Name; });
    failures.push_back({_Name, problem});
}

bool FLocalSaveFile::HasSaveFailures() { return !SaveFailures().empty(); }

std::vector<FLocalSaveFile::SaveFailure> FLocalSaveFile::TakeSaveFailures() {
    std::vector<SaveFailure> taken;
    taken.swap(SaveFailures());
    return taken;
}

void FLocalSaveFile::_KeepBackup() const {
    std::error_code ec;
    // On a first save there is no regular file yet, and so nothing to back up.
    if (_bMainDamaged || _bBackupFrozen || !std::filesystem::is_regular_file(FFunc::LocalPath(_Name), ec)) return;
    // The current file is already on the disk whole: a second name for it is a backup without a copy
    // or a flush of its own (the save that follows flushes the folder).
    if (qv::LinkFileAtomic(FFunc::LocalPath(_Name), FFunc::LocalPath(BackupName()))) return;
    std::string problem;
    // A failed backup is only logged; it does not stop the save that follows.
    if (!CopyAtomically(FFunc::LocalPath(_Name), FFunc::LocalPath(BackupName()), problem))
        qv::Log::Error("Save " + _Name + ": the backup could not be written (" + problem + ")");
}

bool FLocalSaveFile::_Saved(const qv::Result<void>& saved) {
    if (!saved) {
        qv::Log::Error("Save " + _Name + " failed: " + saved.error().message);
        _ReportSaveFailure(saved.error().message);
        return false;
    }
    // The main file is now a good one, so the next save may back it up again. _bBackupFrozen is
    // left alone, so a frozen backup stays untouched.
    _bMainDamaged = false;
    return true;
}

void FLocalSaveFile::_RemoveInterruptedSaves() const {
    // Eleven characters: a temporary file of "gdata" has a name of 5 + 11 = 16. Comparing the
    // exact length as well as the prefix spares other files with similar names.
    constexpr std::size_t kTempSuffix = std::string_view(".tmp-XXXXXX").size();  // as WriteFileAtomic names them
    // Another running game's temporary files are its saves in flight.
    if (!qv::LockFolder(Constant::GetRelativeAssetPath())) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Constant::GetRelativeAssetPath(), ec)) {
        const std::string file = entry.path().filename().string();
        for (const std::string& target : {_Name, BackupName()})
            if (file.size() == target.size() + kTempSuffix && file.starts_with(target + ".tmp-"))
                std::filesystem::remove(entry.path(), ec);
    }
}

bool FLocalSaveFile::_BackupExists() const {
    // symlink_status does not follow links, so even a dangling link counts as existing. So does an
    // entry whose status cannot be read, which errs on the side of leaving the backup alone.
    std::error_code ec;
    return std::filesystem::symlink_status(FFunc::LocalPath(BackupName()), ec).type() !=
           std::filesystem::file_type::not_found;
}

std::string FLocalSaveFile::_KeepDamagedCopy() const {
    const std::string base = _Name + ".damaged-" + TimeStamp();
    std::string keptAs = base;
    std::error_code ec;
    // Looks for a free name, so an earlier kept copy is not overwritten: after
    // "gdata.damaged-20240318-143005" comes the same name with "-2", then "-3".
    for (int n = 2;
         std::filesystem::symlink_status(FFunc::LocalPath(keptAs), ec).type() != std::filesystem::file_type::not_found;
         ++n)
        keptAs = base + "-" + std::to_string(n);
    // A second name keeps whatever is there, even a file nobody may read or a pipe; a copy is the fallback.
    if (qv::LinkFileAtomic(FFunc::LocalPath(_Name), FFunc::LocalPath(keptAs))) return keptAs;
    std::string problem;
    if (CopyAtomically(FFunc::LocalPath(_Name), FFunc::LocalPath(keptAs), problem)) return keptAs;
    qv::Log::Error("Save " + _Name + ": the damaged file could not be kept (" + problem + ")");
    // An empty name tells the callers that no copy was kept, and their messages then leave it out.
    return {};
}

void FLocalSaveFile::_ReportDamage(const std::string& keptAs, bool fromBackup, const std::string& problem,
                                   bool missing) {
    // A missing main file is not a damaged one: there is nothing that could spoil the backup.
    _bMainDamaged = !missing;
    // Frozen only when a backup is there but was not loaded, so the new record's saves do not
    // replace it.
    _bBackupFrozen = !fromBackup && _BackupExists();
    std::string message = "Save " + _Name + " cannot be read (" + problem + ")";
    if (!keptAs.empty()) message += "; kept as " + keptAs;
    message += fromBackup ? "; the previous save " + BackupName() + " is loaded instead"
                          : "; no readable backup (" + BackupName() + " is left as it is), starting from a new record";
    qv::Log::Error(message);
    Notices().push_back({_Name, keptAs, fromBackup, problem, missing ? eDAMAGE::Missing : eDAMAGE::Unreadable});
}

void FLocalSaveFile::_ReplaceOtherVersion(const std::string& stamp) {
    const std::string keptAs = _KeepDamagedCopy();
    // The old-version file still stands under the main name until the next save, so it must not
    // become the backup.
    _bMainDamaged = true;
    _bBackupFrozen = _BackupExists();
    std::string message =
        "Save " + _Name + " is of version " + stamp + ", not " + _Version + ": a new record replaces it";
    if (!keptAs.empty()) message += "; the old file is kept as " + keptAs;
    qv::Log::Error(message);
    Notices().push_back({_Name, keptAs, false, "version " + stamp, eDAMAGE::OtherVersion});
}

void FLocalSaveFile::_RestoreFromBackup() {
    std::string problem;
    // On success the main file equals the backup and may be backed up again; on failure the flag
    // stays, and the next save leaves the backup in place. This has to follow _ReportDamage, which
    // sets the flag anew.
    if (CopyAtomically(FFunc::LocalPath(BackupName()), FFunc::LocalPath(_Name), problem)) _bMainDamaged = false;
    else qv::Log::Error("Save " + _Name + ": the backup could not be put back (" + problem + ")");
}
