#pragma once

namespace qv {

// SIGTERM, SIGINT and SIGHUP become a quit request that the main loop answers within a frame, so the
// game leaves the way a closed window does (quit notices, saves) instead of dying mid-frame. A second
// signal ends the process at once.
void InstallQuitSignalHandlers();
bool QuitSignalReceived();

}  // namespace qv
