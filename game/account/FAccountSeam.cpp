/*
 * Holds the clock, the save folder, the versioned record files, the tables and the message box
 * behind static functions. The replaceable parts live in function-local statics that the Set
 * functions overwrite and the getters read on each call, so a replacement takes effect at once.
 * SaveLocal writes a version stream followed by the record stream, and LoadLocal checks them in
 * that order, so a record of another version is not decoded.
 */
#include "game/account/FAccountSeam.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Log.h"
#include "game/tables/FTableSet.h"
#include "engine/persist/AtomicFile.h"
#include "engine/persist/NrbfReader.h"
#include "engine/persist/NrbfWriter.h"
#include "game/ui/UI_Manager.h"

namespace {

// An empty function means the system clock is in use.
FAccountSeam::Clock& TestClock() {
    static FAccountSeam::Clock clock;
    return clock;
}

// The default is the working directory at the first call; changing the directory later does not
// move the folder.
std::filesystem::path& SaveFolder() {
    static std::filesystem::path folder = std::filesystem::current_path();
    return folder;
}

// Not owned: the tables set here must outlive their use. Null selects the game's own tables.
const FTableSet*& SetTablesSlot() {
    static const FTableSet* tables = nullptr;
    return tables;
}

std::string& LastMessage() {
    static std::string text;
    return text;
}

std::string Where(const std::source_location& at) {
    return std::string(at.file_name()) + ":" + std::to_string(at.line()) + " " + at.function_name();
}

}  // namespace

std::int64_t FAccountSeam::LocalUT() {
    if (TestClock()) return TestClock()();
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto utcMs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Adding the zone offset makes the day change at local midnight. At UTC+9 the offset is 32,400
    // s, so 15:00 UTC already counts as 00:00 of the next day.
    return utcMs + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

// Whole days of 86,400,000 ms: 172,799,999 is still day 1, and one millisecond later is day 2.
std::int32_t FAccountSeam::GetTotalDays() { return static_cast<std::int32_t>(LocalUT() / 86'400'000); }

// Rounds to the nearest millisecond instead of cutting off: 0.0006 s becomes 1, 0.0004 s becomes
// 0.
std::int64_t FAccountSeam::Sec2UT(double sec) { return static_cast<std::int64_t>(std::nearbyint(sec * 1000.0)); }

void FAccountSeam::SetClock(Clock clock) { TestClock() = std::move(clock); }

std::filesystem::path FAccountSeam::GetRelativeAssetPath() { return SaveFolder(); }

void FAccountSeam::SetSaveFolder(std::filesystem::path folder) { SaveFolder() = std::move(folder); }

qv::Result<void> FAccountSeam::SaveLocal(std::string_view name, const qv::nrbf::ObjectRef& obj,
                                       std::string_view version) {
    auto bytes = qv::nrbf::Write({qv::nrbf::Value(std::string(version)), qv::nrbf::Value(obj)});
    // A record that cannot be encoded returns here, before the file on disk is touched.
    if (!bytes) return bytes.error();
    return qv::WriteFileAtomic(GetRelativeAssetPath() / name, *bytes);
}

FAccountSeam::LoadedRecord FAccountSeam::LoadLocal(std::string_view name, std::string_view version) {
    const auto path = GetRelativeAssetPath() / name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    auto bytes = qv::ReadWholeFile(path);
    if (!bytes) return {eLOAD_RESULT::Damaged, nullptr, bytes.error().message};

    // Reads the version stream first; its end offset is where the record stream starts.
    auto stamp = qv::nrbf::Read(*bytes, 1);
    if (!stamp) return {eLOAD_RESULT::Damaged, nullptr, stamp.error().message};
    auto text = stamp->roots.at(0).AsString();
    // The match is exact, and a first stream that holds no string also counts as another version,
    // not as damage.
    if (!text || *text != version) {
        qv::Log::Info(std::string(name) + " 버젼이 맞지 않습니다.");
        return {eLOAD_RESULT::OtherVersion, nullptr, {}};
    }
    auto record = qv::nrbf::Read(std::span(*bytes).subspan(stamp->end), 1);
    if (!record) return {eLOAD_RESULT::Damaged, nullptr, record.error().message};
    auto object = record->roots.at(0).AsObject();
    // Rejects both a value that is not an object and a null object reference.
    if (!object || !*object) return {eLOAD_RESULT::Damaged, nullptr, "the record is not an object"};
    return {eLOAD_RESULT::Loaded, *object, {}};
}

void FAccountSeam::AssertPlain(bool comparison, const std::source_location& at) {
    if (!comparison) qv::Log::Error("Assert !! [" + Where(at) + "]");
}

void FAccountSeam::AssertDefault(std::string_view name, const std::source_location& at) {
    qv::Log::Error("Default 정의 안됨 : " + std::string(name) + " [" + Where(at) + "]");
}

const FTableSet& FAccountSeam::GetTables() {
    if (SetTablesSlot()) return *SetTablesSlot();
    // Loaded once, on the first call with no tables set, and kept for the rest of the run.
    static const FTableSet game = [] {
        FTableSet tables;
        tables.Load(FTableSource::FromResources());
        return tables;
    }();
    return game;
}

void FAccountSeam::SetTables(const FTableSet* tables) { SetTablesSlot() = tables; }

std::string FAccountSeam::GetString(std::string_view id) {
    const std::string* text = GetTables()._String.Get(id);
    return text ? *text : std::string();
}

void FAccountSeam::OpenMessageBox(std::string text) {
    // Logged and remembered before the UI is looked up, so both happen even without a UI_Manager.
    qv::Log::Info("[Message] " + text);
    LastMessage() = text;
    if (UI_Manager* ui = UI_Manager::Inst()) ui->OpenMessageBox_Str(eUI_MSG_BTN_TYPE::Done, text, nullptr, nullptr);
}

const std::string& FAccountSeam::LastMessageBox() { return LastMessage(); }
