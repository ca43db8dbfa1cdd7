#include "tools/veilora-sim/check/removed_when_stopped.h"

#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::mutex heldLock;
fs::path held;  // empty when none

// On Windows a file the plug-in still holds open, or the current folder, cannot go until it lets
// them go, which the check's own thread does within moments of a stop.
void RemoveHeld() {
    if (held.empty()) {
        return;
    }
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::error_code error;
        fs::remove_all(held, error);
        if (!fs::exists(held, error) && !error) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    held.clear();
}

#ifdef _WIN32
BOOL WINAPI OnStop(DWORD stop) {
    if (stop == CTRL_C_EVENT || stop == CTRL_BREAK_EVENT || stop == CTRL_CLOSE_EVENT) {
        const std::scoped_lock lock(heldLock);
        RemoveHeld();
    }
    return FALSE;  // Windows goes on to end the process
}

void TakeOverStops() {
    static const bool taken = SetConsoleCtrlHandler(OnStop, TRUE) != FALSE;
    static_cast<void>(taken);
}
#else
sigset_t Stops() {
    sigset_t stops;
    sigemptyset(&stops);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stops, stop);
    }
    return stops;
}

// The threads made once the stops are taken over keep them blocked, so that they all come here.
void WaitForStops(sigset_t stops) {
    int stop = 0;
    while (sigwait(&stops, &stop) != 0) {
    }
    // Held until the process ends: the check makes no folder after this one is gone.
    const std::scoped_lock lock(heldLock);
    RemoveHeld();
    // Ended by the stop itself, as the user and the shell expect.
    signal(stop, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, stop);
    raise(stop);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    _exit(128 + stop);
}

void TakeOverStops() {
    static const bool taken = [] {
        const sigset_t stops = Stops();
        pthread_sigmask(SIG_BLOCK, &stops, nullptr);
        std::thread(WaitForStops, stops).detach();
        return true;
    }();
    static_cast<void>(taken);
}
#endif

}  // namespace

RemovedWhenStopped::RemovedWhenStopped() {
    TakeOverStops();
}

RemovedWhenStopped::~RemovedWhenStopped() {
    const std::scoped_lock lock(heldLock);
    RemoveHeld();
}

bool RemovedWhenStopped::MakeAndHold(const fs::path& folder, std::error_code& error) {
    const std::scoped_lock lock(heldLock);
    if (!fs::create_directory(folder, error)) {
        return false;
    }
    held = folder;
    return true;
}
