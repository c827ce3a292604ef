#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Everything goes to stderr unless a sink is installed (tests capture with LogCapture).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Installs a sink and returns the previous one.
    static Sink SetSink(Sink sink);
    // Messages below this level are dropped (the headless game keeps information logs quiet).
    static void SetMinimumLevel(LogLevel level);
    // Warnings and errors also go, with the time, to the end of this file, whatever the sink and the minimum
    // level; the folder is made, and a file past 1 MiB becomes FILE.1 first. False when it cannot be opened.
    static bool SetFile(const std::filesystem::path& path, std::string& error);
};

// Collects every message written while it lives; restores the previous sink afterwards.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    Log::Sink previous_;
};

}  // namespace qv
