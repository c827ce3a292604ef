/*
 * Sends each message to a sink or to stderr, and warnings and errors also to an optional file. The
 * Info, Warning and Error shorthands meet in Write, which reads the file, sink and minimum level
 * from function-local statics. LogCapture is built on SetSink: it installs itself as the sink and
 * puts the previous one back when it ends.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <system_error>

namespace qv {
namespace {

constexpr std::uintmax_t kLogFileLimit = 1024 * 1024;

struct LogFile {
    std::mutex mutex;
    // The deleter closes the old file whenever SetFile replaces it, and is not called while the
    // pointer is null.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
};

// A static inside a function is built on first use, so logging works even from another static
// object's constructor.
LogFile& TheLogFile() {
    static LogFile file;
    return file;
}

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
    // Comes before the sink and level tests, so neither can keep a warning out of the file.
    if (level >= LogLevel::Warning) {
        LogFile& log = TheLogFile();
        const std::lock_guard lock(log.mutex);
        if (log.file) {
            char when[32] = "";
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            if (localtime_r(&now, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
            // A string_view need not end in a zero byte, so the length is passed along with the
            // pointer.
            std::fprintf(log.file.get(), "%s [%s] %.*s\n", when, LevelName(level), static_cast<int>(message.size()),
                         message.data());
            // Flushed per message, so the lines already written survive if the process dies.
            std::fflush(log.file.get());
        }
    }
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // Reached without a sink; an installed sink receives messages of any level.
    if (level < MinimumLevel()) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

bool Log::SetFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // For a missing file the size call returns the largest value and sets ec, so the second test
    // is what prevents a pointless rename. A file of exactly 1048576 bytes is kept.
    if (std::filesystem::file_size(path, ec) > kLogFileLimit && !ec) {
        std::filesystem::path previous = path;
        previous += ".1";
        // An older ".1" file is replaced. If the rename fails, logging goes on at the end of the
        // large file.
        std::filesystem::rename(path, previous, ec);
    }
    // Opened before the current file is touched, so a failure leaves the earlier log in use.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        error = path.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    LogFile& log = TheLogFile();
    const std::lock_guard lock(log.mutex);
    log.file.reset(file);
    return true;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why LogCapture cannot be copied. Captured
    // messages do not reach the previous sink.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        entries_.push_back({level, std::string(text)});
    });
}

// Nested captures must end in reverse order, or a sink of a dead capture would be restored.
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
