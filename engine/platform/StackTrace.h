#pragma once
#include <string>
#include <vector>

namespace qv {

// The calling thread's stack, innermost first, one readable line per frame ("function+offset (module)"
// on the desktop, the browser's own frame text on the web); the innermost `skipFrames` are left out.
std::vector<std::string> CallStackFrames(int skipFrames = 0);

}  // namespace qv
