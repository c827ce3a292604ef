/*
 * Sends each message to the installed sink or, without one, to stderr. The level helpers all go
 * through Write. LogCapture installs itself as the sink and puts the previous one back when
 * destroyed, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace qv {
namespace {

// A function-local static is built on first use, so logging also works while other globals are
// being initialized.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    // A sink receives every level; the minimum level filters only the stderr output.
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    if (level < MinimumLevel()) return;
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture() {
    // The sink holds this object's address, so it must be uninstalled before the object goes away.
    // Captured messages are not forwarded to the previous sink.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        entries_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Entry& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Entry& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace qv
