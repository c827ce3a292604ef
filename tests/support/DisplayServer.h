#pragma once
#include <string>

namespace qv::test {

// Starts a private virtual display server (Xvfb) for this test process once and points DISPLAY at it.
// False, with the reason, when none can be started.
bool EnsureVirtualDisplay(std::string& why);

}  // namespace qv::test
