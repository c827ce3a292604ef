#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/persist/NrbfObject.h"
#include "engine/persist/Result.h"

class FTableSet;

// What the account borrows from the application frame and the table manager: the local wall clock,
// the save folder with its versioned two-stream records, the assertion reports,
// multicast notifications, the balance tables and the message box. Kept in this one place so the
// account moves onto FTime, FFunc, Constant, assert_cs, ComDelegate, UTableManager and
// UI_Manager by changing these bodies alone.
class FAccountSeam {
public:
    static constexpr std::string_view GuestID = "00000000";
    static constexpr std::string_view GlobalVersion = "1.1.0";
    static constexpr std::string_view AccountVersion = "1.1.0";
    static constexpr std::string_view Extra01Version = "1.0.1";

    // Milliseconds since 1970-01-01 00:00 local time; a test clock replaces the system one.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t LocalUT();
    static std::int32_t GetTotalDays();
    static std::int64_t Sec2UT(double sec);
    // Installs a clock; an empty one restores the system clock.
    static void SetClock(Clock clock);

    // The folder of the save files; tests point it elsewhere.
    static std::filesystem::path GetRelativeAssetPath();
    static void SetSaveFolder(std::filesystem::path folder);

    enum class eLOAD_RESULT { Loaded, Missing, OtherVersion, Damaged };
    struct LoadedRecord {
        eLOAD_RESULT Result = eLOAD_RESULT::Missing;
        qv::nrbf::ObjectRef Object;  // the record, when loaded
        std::string Problem;         // what is wrong, when damaged
    };
    // The version string stream, then the record stream; written atomically.
    static qv::Result<void> SaveLocal(std::string_view name, const qv::nrbf::ObjectRef& obj, std::string_view version);
    static LoadedRecord LoadLocal(std::string_view name, std::string_view version);

    // "Assert !! [where]" when the comparison is false; execution goes on.
    static void AssertPlain(bool comparison, const std::source_location& at = std::source_location::current());
    // "Default 정의 안됨 : name [where]".
    static void AssertDefault(std::string_view name, const std::source_location& at = std::source_location::current());

    // Listeners called in the order they were added.
    class Delegate {
    public:
        using Listener = std::function<void()>;
        Delegate& operator+=(Listener listener) {
            _Listeners.push_back(std::move(listener));
            return *this;
        }
        void Invoke() const {
            for (const Listener& listener : std::vector<Listener>(_Listeners)) listener();
        }
        void Clear() { _Listeners.clear(); }

    private:
        std::vector<Listener> _Listeners;
    };

    // The balance tables: the ones set (tests), otherwise the game's tables from the resources.
    static const FTableSet& GetTables();
    static void SetTables(const FTableSet* tables);
    // The text of a string-table id in the current language; empty after a report when missing.
    static std::string GetString(std::string_view id);

    // A one-button message box; also written to the log and kept as the last message.
    static void OpenMessageBox(std::string text);
    static const std::string& LastMessageBox();
};
