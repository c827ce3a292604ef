#pragma once
#include <string>

namespace qv {

// Starts a private virtual display server (Xvfb) once for this process, points DISPLAY at it and stops it
// at exit: screenshot tests, benchmarks and screenshot runs on machines without a screen.
// False, with the reason, when none can be started.
bool EnsureVirtualDisplay(std::string& why);

}  // namespace qv
