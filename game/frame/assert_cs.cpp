/*
 * Turns failed checks and plain messages into error log entries that carry the caller's stack. The
 * public reporters build a heading and pass it to _Report, which appends the text from StackTrace.
 * That text begins at the code that called the reporter, one frame per line, with names demangled
 * where possible.
 */
#include "game/frame/assert_cs.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace {

constexpr int kMaxFrames = 48;

// backtrace_symbols gives "module(mangled+0x1f) [0xaddr]"; this answers "readable+0x1f (module)".
std::string Readable(const char* symbol) {
    const std::string line = symbol;
    const auto open = line.find('(');
    const auto close = line.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return line;
    const std::string inside = line.substr(open + 1, close - open - 1);
    const auto plus = inside.find('+');
    const std::string mangled = inside.substr(0, plus);
    const std::string offset = plus == std::string::npos ? std::string() : inside.substr(plus);
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the free. A name it rejects, such as
    // the plain C name "main", is shown as it stands.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        mangled.empty() ? nullptr : abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    const std::string_view name = status == 0 && demangled ? std::string_view(demangled.get())
                                  : mangled.empty()        ? std::string_view("?")
                                                           : std::string_view(mangled);
    std::string out(name);
    out += offset;
    out += " (";
    out += line.substr(0, open);
    out += ')';
    return out;
}

}  // namespace

std::string assert_cs::StackTrace(int skipFrames) {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // One block holds the array and its strings, so a single free releases both. If it is null,
    // each frame becomes "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::vector<std::string> readable;
    for (int i = skipFrames; i < count; ++i) readable.push_back(symbols ? Readable(symbols.get()[i]) : std::string("?"));
    // The reporter's own frames are left out, with anything above them (a sanitizer's backtrace interceptor).
    auto isReporter = [](const std::string& frame) { return frame.starts_with("assert_cs::"); };
    auto first = std::find_if(readable.begin(), readable.end(), isReporter);
    if (first == readable.end()) first = readable.begin();
    // Given an interceptor, StackTrace, _Report, set, Foo::Bar and main, the first search stops at
    // StackTrace and this one at Foo::Bar, where the trace begins. With no reporter frame found,
    // nothing is cut.
    first = std::find_if_not(first, readable.end(), isReporter);
    std::string trace;
    for (auto frame = first; frame != readable.end(); ++frame) {
        if (!trace.empty()) trace += '\n';
        trace += *frame;
    }
    return trace;
}

void assert_cs::_Report(std::string_view head) {
    qv::Log::Error(std::string(head) + " [" + StackTrace() + "]");
}

void assert_cs::set(bool comparison, std::string_view message) {
    if (!comparison) _Report("Assert : " + std::string(message));
}

void assert_cs::set(bool comparison) {
    if (!comparison) _Report("Assert !!");
}

void assert_cs::msg(std::string_view message) { _Report(message); }

void assert_cs::msg() { _Report("Error~!!"); }

// For a switch that meets a value it has no case for; the name tells which.
void assert_cs::def(std::string_view name) { _Report("Default 정의 안됨 : " + std::string(name)); }
