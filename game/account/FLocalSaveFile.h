#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/FFunc.h"

// A record of the save folder that is never silently lost. Each save first copies the current good
// file to "<name>.bak". A file that cannot be read (damaged, unreadable, not a regular file, or with a
// stamp that is no version) is kept beside it as "<name>.damaged-<time>", reported, and replaced by the
// backup when that one reads back; a missing file is replaced by its backup the same way. A file of
// another version is kept the same way before a new record replaces it. Whenever a run starts from a
// new record while a backup file exists, that backup is left alone for the rest of the run. The player
// hears of each case on the next screen through the damage notices. A save that cannot be written
// leaves the file as it was and is told the same way (the save failures).
class FLocalSaveFile {
public:
    using eLOAD_RESULT = FLoadLocalResult::eSTATUS;

    enum class eDAMAGE { Unreadable, Missing, OtherVersion };

    struct DamageNotice {
        std::string File;         // the damaged file's name
        std::string KeptAs;       // the name of the kept copy (empty when it could not be kept)
        bool RestoredFromBackup;  // the previous generation was loaded instead
        std::string Problem;      // what the reader found
        eDAMAGE Kind = eDAMAGE::Unreadable;
    };

    FLocalSaveFile(std::string name, std::string version) : _Name(std::move(name)), _Version(std::move(version)) {}

    const std::string& Name() const { return _Name; }
    std::string BackupName() const { return _Name + ".bak"; }

    // Loaded, Missing or VersionMismatch; damage is handled here and ends as Loaded (from the backup)
    // or Missing (nothing readable), with a notice either way.
    template <FLocalRecord T>
    eLOAD_RESULT Load(T& obj) {
        _RemoveInterruptedSaves();
        const FLoadLocalResult loaded = FFunc::LoadLocal(_Name, obj, _Version);
        switch (loaded.status) {
            case eLOAD_RESULT::Loaded: return eLOAD_RESULT::Loaded;
            case eLOAD_RESULT::Damaged: return _RecoverFromBackup<T>(obj, loaded.error, false);
            case eLOAD_RESULT::Missing: return _RecoverFromBackup<T>(obj, {}, true);
            case eLOAD_RESULT::VersionMismatch:
                _ReplaceOtherVersion(loaded.error);
                return eLOAD_RESULT::VersionMismatch;
        }
        return loaded.status;
    }

    // Loads the record into `slot`; without a readable file of this version it holds a new record
    // (InitFile) that is saved at once. True when the record came from the file.
    template <FLocalRecord T>
    bool LoadOrCreate(std::optional<T>& slot) {
        T loaded;
        const bool fromFile = Load(loaded) == eLOAD_RESULT::Loaded;
        slot = std::move(loaded);
        if (!fromFile) {
            slot->InitFile();
            Save(*slot);
        }
        return fromFile;
    }

    template <FLocalRecord T>
    bool Save(const T& obj) {
        _KeepBackup();
        return _Saved(FFunc::SaveLocal(_Name, obj, _Version, FileIo()));
    }

    struct SaveFailure {
        std::string File;     // the save file that kept its previous content
        std::string Problem;  // why the write failed ("No space left on device")
    };

    // Damage met since the notices were last taken, for the title or lobby to tell the player.
    static bool HasDamageNotices();
    static std::vector<DamageNotice> TakeDamageNotices();
    // Saves that failed since the failures were last taken, for the screen to tell the player.
    static bool HasSaveFailures();
    static std::vector<SaveFailure> TakeSaveFailures();

    // The system calls every save file write goes through; tests put in one that fails (none: the real one).
    static qv::FileIo& FileIo();
    static void SetFileIo(qv::FileIo* io);

private:
    // A main file that is `missing` (none, a dangling link) or damaged: the backup takes its place.
    template <FLocalRecord T>
    eLOAD_RESULT _RecoverFromBackup(T& obj, const std::string& problem, bool missing) {
        if (missing && !_BackupExists()) return eLOAD_RESULT::Missing;  // a first start
        const std::string keptAs = missing ? std::string() : _KeepDamagedCopy();
        T restored = obj;
        const bool fromBackup = FFunc::LoadLocal(BackupName(), restored, _Version).IsLoaded();
        _ReportDamage(keptAs, fromBackup, missing ? "the file is missing" : problem, missing);
        if (!fromBackup) return eLOAD_RESULT::Missing;
        obj = std::move(restored);
        _RestoreFromBackup();
        return eLOAD_RESULT::Loaded;
    }
    void _ReplaceOtherVersion(const std::string& stamp);
    bool _BackupExists() const;

    // Copies the current good file to the backup before it is overwritten.
    void _KeepBackup() const;
    // The temporary files of saves that a crash or a kill cut short; the records they were for are intact.
    void _RemoveInterruptedSaves() const;
    bool _Saved(const qv::Result<void>& saved);
    void _ReportSaveFailure(const std::string& problem) const;
    std::string _KeepDamagedCopy() const;
    void _ReportDamage(const std::string& keptAs, bool fromBackup, const std::string& problem, bool missing);
    void _RestoreFromBackup();

    std::string _Name;
    std::string _Version;
    // The file on disk is damaged: it must not become the backup.
    bool _bMainDamaged = false;
    // The run started from a new record beside a backup it could not use: that backup stays as it is.
    bool _bBackupFrozen = false;
};
