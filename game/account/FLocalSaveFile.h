#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/account/FAccountSeam.h"

// A record of the save folder that is never silently lost. Each save first copies the current good
// file to "<name>.bak". A file that cannot be read is kept beside it as "<name>.damaged-<time>",
// reported, and replaced by the backup when that one reads back; the player hears of it on the next
// screen through the damage notices.
class FLocalSaveFile {
public:
    using eLOAD_RESULT = FAccountSeam::eLOAD_RESULT;

    struct DamageNotice {
        std::string File;          // the damaged file's name
        std::string KeptAs;        // the name of the kept copy (empty when it could not be kept)
        bool RestoredFromBackup;   // the previous generation was loaded instead
        std::string Problem;       // what the reader found
    };

    FLocalSaveFile(std::string name, std::string version) : _Name(std::move(name)), _Version(std::move(version)) {}

    const std::string& Name() const { return _Name; }
    std::string BackupName() const { return _Name + ".bak"; }

    // Loaded, Missing or OtherVersion; damage is handled here and ends as Loaded (from the backup)
    // or Missing (nothing readable), with a notice either way.
    template <class T>
    eLOAD_RESULT Load(T& obj) {
        _RemoveInterruptedSaves();
        std::string problem;
        auto loaded = _Read<T>(_Name, obj, problem);
        if (loaded != eLOAD_RESULT::Damaged) return loaded;
        return _RecoverFromBackup<T>(obj, problem);
    }

    template <class T>
    bool Save(const T& obj) {
        return _Save(obj.ToNrbf());
    }

    // Damage met since the notices were last taken, for the title or lobby to tell the player.
    static bool HasDamageNotices();
    static std::vector<DamageNotice> TakeDamageNotices();

private:
    template <class T>
    eLOAD_RESULT _Read(const std::string& name, T& obj, std::string& problem) {
        auto loaded = FAccountSeam::LoadLocal(name, _Version);
        if (loaded.Result == eLOAD_RESULT::Damaged) problem = loaded.Problem;
        if (loaded.Result != eLOAD_RESULT::Loaded) return loaded.Result;
        auto record = T::FromNrbf(*loaded.Object);
        if (!record) {
            problem = record.error().message;
            return eLOAD_RESULT::Damaged;
        }
        obj = std::move(*record);
        return eLOAD_RESULT::Loaded;
    }

    template <class T>
    eLOAD_RESULT _RecoverFromBackup(T& obj, const std::string& problem) {
        const std::string keptAs = _KeepDamagedCopy();
        std::string backupProblem;
        T restored = obj;
        const bool fromBackup = _Read<T>(BackupName(), restored, backupProblem) == eLOAD_RESULT::Loaded;
        _ReportDamage(keptAs, fromBackup, problem);
        if (!fromBackup) return eLOAD_RESULT::Missing;
        obj = std::move(restored);
        _RestoreFromBackup();
        return eLOAD_RESULT::Loaded;
    }

    bool _Save(const qv::nrbf::ObjectRef& record);
    // The temporary files of saves that a crash or a kill cut short; the records they were for are intact.
    void _RemoveInterruptedSaves() const;
    std::string _KeepDamagedCopy() const;
    void _ReportDamage(const std::string& keptAs, bool fromBackup, const std::string& problem);
    void _RestoreFromBackup();

    std::string _Name;
    std::string _Version;
    // The file on disk is damaged: it must not become the backup.
    bool _bMainDamaged = false;
};
