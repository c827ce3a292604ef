/*
 * Loads the game's tables from named texts, one after another, and keeps for each text that fails
 * the error reports written while it was read. A reload runs the same load on a separate set and
 * replaces the current one only if every text in that run loaded. The kept reports can afterwards
 * be joined into one message.
 */
#include "game/tables/FTableSet.h"

#include "engine/core/Log.h"

// Names match exactly, including case; an unmatched name returns false and so counts as a failed
// load.
bool FTableSet::_LoadText(const FTableSource& source, std::string_view name) {
    if (name == "string") return _String.Init_CSV(source, name);
    if (name == "RemoteActor") return RemoteActor.Init_CSV(source, name);
    if (name == "buff") return Buff.Init_CSV(source, name);
    if (name == "Ability") return Ability.Init_CSV(source, name);
    if (name == "item_group") return ItemGroup.Init_CSV(source, name);
    if (name == "monster_id") return Monster.Init_CSV(source, name);
    if (name == "monster_group") return MonsterGroup.Init_CSV(source, name);
    if (name == "spawn") return SpawnGroup.Init_CSV(source, name);
    if (name == "character_exp") return PlayerExp.Init_CSV(source, name);
    // Character is filled from two texts, this one and character_stat, and either can fail by
    // itself.
    if (name == "character_id") return Character.Init_CSV_Base(source, name);
    if (name == "character_stat") return Character.Init_CSV_Stat(source, name);
    if (name == "PRELOAD") return Preload.Init_CSV(source, name);
    if (name == "CHAR_PRELOAD") return PreloadChar.Init_CSV(source, name);
    if (name == "sound") return Sound.Init_CSV(source, name);
    if (name == "reward") return PresentBox.Init_CSV(source, name);
    if (name == "COUPON") return Coupon.Init_CSV(source, name);
    return false;
}

std::vector<std::string_view> FTableSet::Load(const FTableSource& source, eLOAD_MODE mode) {
    std::vector<std::string_view> failed;
    _LoadFailures.clear();
    for (std::string_view name : TextNames) {
        bool loaded = false;
        std::vector<qv::LogCapture::Entry> reports;
        {
            // The capture must end with this block: the reports are copied out first, then written
            // again below once the log is no longer captured.
            qv::LogCapture log;
            loaded = _LoadText(source, name);
            reports = log.Entries();
        }
        // The reports still go to the log as they would have without the capture.
        FLoadFailure failure{std::string(name), {}};
        for (const qv::LogCapture::Entry& report : reports) {
            qv::Log::Write(report.level, report.text);
            if (report.level == qv::LogLevel::Error) failure.Reports.push_back(report.text);
        }
        // Errors reported by a text that still loaded reach the log but are not kept as a failure.
        if (loaded) continue;
        failed.push_back(name);
        _LoadFailures.push_back(std::move(failure));
        if (mode == eLOAD_MODE::StopAtFirstError) {
            qv::Log::Error("Table set-up stopped at \"" + std::string(name) + "\"; the tables after it stay empty");
            break;
        }
    }
    return failed;
}

bool FTableSet::Reload(const FTableSource& source, std::vector<std::unique_ptr<FTableSet>>& retired) {
    auto fresh = std::make_unique<FTableSet>();
    // Carried over before loading, since the new set replaces this one whole and would otherwise
    // lose the chosen language.
    fresh->_String.Language = _String.Language;
    // On failure the new set is dropped with its reports, so FailureText still describes the
    // earlier load.
    if (!fresh->Load(source).empty()) {
        qv::Log::Error("Tables not reloaded: the current tables stay in use");
        return false;
    }
    // The old tables must move out before the assignment overwrites them. The set keeps its
    // address, so pointers to it now reach the new tables.
    retired.push_back(std::make_unique<FTableSet>(std::move(*this)));
    *this = std::move(*fresh);
    qv::Log::Info("Tables reloaded from " + source.Description());
    return true;
}

// Empty when nothing failed. A failed buff gives the line Table "buff" did not load, then its
// reports, each indented on a new line.
std::string FTableSet::FailureText() const {
    std::string text;
    for (const FLoadFailure& failure : _LoadFailures) {
        if (!text.empty()) text += '\n';
        text += failure.Table.empty() ? "The tables do not pass the data check"
                                      : "Table \"" + failure.Table + "\" did not load";
        for (const std::string& report : failure.Reports) text += "\n  " + report;
    }
    return text;
}
