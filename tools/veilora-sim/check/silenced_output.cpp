#include "tools/veilora-sim/check/silenced_output.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr const char* nullDevice = "NUL";
// The C library's descriptors, whose 1 it keeps as the process's standard output handle too.
int Duplicate(int descriptor) {
    return _dup(descriptor);
}
int DuplicateOnto(int descriptor, int onto) {
    return _dup2(descriptor, onto);
}
int OpenNull() {
    return _open(nullDevice, _O_WRONLY);
}
void Close(int descriptor) {
    _close(descriptor);
}
#else
constexpr const char* nullDevice = "/dev/null";
int Duplicate(int descriptor) {
    return ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
}
int DuplicateOnto(int descriptor, int onto) {
    return ::dup2(descriptor, onto);
}
int OpenNull() {
    return ::open(nullDevice, O_WRONLY | O_CLOEXEC);
}
void Close(int descriptor) {
    ::close(descriptor);
}
#endif

constexpr int standardOutput = 1;

// What the check wrote goes out before the plug-in's turn, and what the plug-in wrote into the
// C library's buffer goes to the null device with the rest of it.
void FlushAll() {
    std::cout.flush();
    std::fflush(stdout);
}

}  // namespace

SilencedOutput::SilencedOutput() : kept(-1) {
    FlushAll();
    kept = Duplicate(standardOutput);
    const int null = OpenNull();
    const bool moved = kept >= 0 && null >= 0 && DuplicateOnto(null, standardOutput) >= 0;
    if (null >= 0) {
        Close(null);
    }
    if (!moved) {
        if (kept >= 0) {
            Close(kept);
        }
        throw std::runtime_error(std::string("cannot set the standard output aside to ") +
                                 nullDevice + " while the plug-in starts");
    }
}

SilencedOutput::~SilencedOutput() {
    FlushAll();
    DuplicateOnto(kept, standardOutput);
    Close(kept);
}
