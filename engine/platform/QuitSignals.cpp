#include "engine/platform/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace qv {

namespace {

volatile std::sig_atomic_t received = 0;

void OnQuitSignal(int) { received = 1; }

}  // namespace

void InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // The handler is used once: the next signal takes the default action and ends the process.
    action.sa_flags = SA_RESETHAND;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool QuitSignalReceived() { return received != 0; }

}  // namespace qv
