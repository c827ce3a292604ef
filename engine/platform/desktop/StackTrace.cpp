/*
 * Captures the calling thread's stack as text, one string per frame, innermost first.
 * CallStackFrames collects the addresses and their symbol lines, and Readable turns each line into
 * a demangled name, an offset and the module.
 */
#include "engine/platform/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace qv {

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
    // Without a '+', plus is npos and substr takes the whole text as the name.
    const std::string mangled = inside.substr(0, plus);
    const std::string offset = plus == std::string::npos ? std::string() : inside.substr(plus);
    int status = 0;
    // __cxa_demangle allocates with malloc, hence free. An empty name skips the call and leaves
    // status at 0, so the null pointer is what rules it out below: "app(+0x1f) [0x5]" becomes
    // "?+0x1f (app)".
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

std::vector<std::string> CallStackFrames(int skipFrames) {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // The pointers and their strings share one malloc'd block, so a single free releases them all.
    // It is null when memory runs out; each frame then reads "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::vector<std::string> readable;
    // This function's own frame is never asked for.
    for (int i = skipFrames + 1; i < count; ++i)
        readable.push_back(symbols ? Readable(symbols.get()[i]) : std::string("?"));
    return readable;
}

}  // namespace qv
