/*
 * Reads the browser's call stack as one text and returns what follows "at " on each line,
 * innermost first; lines without it are dropped.
 */
#include "engine/platform/StackTrace.h"

#include <emscripten.h>

#include <sstream>

namespace qv {

std::vector<std::string> CallStackFrames(int skipFrames) {
    const int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    // Without a buffer the call only returns the size needed; the second call fills the text.
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) emscripten_get_callstack(flags, text.data(), size);
    std::vector<std::string> frames;
    std::istringstream lines(text.c_str());
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("at ");
        if (at == std::string::npos) continue;
        frames.push_back(line.substr(at + 3));
    }
    // The browser lists this function and the call-stack reader first.
    const auto skip = static_cast<std::size_t>(skipFrames) + 2;
    // Capped at the list's size, so a stack shorter than the skip gives an empty list.
    frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(std::min(skip, frames.size())));
    return frames;
}

}  // namespace qv
