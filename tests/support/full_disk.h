// A disk that fills up: files of this process cannot grow beyond a size for the scope of one
// object. Writes beyond it fail as on a full disk, whoever owns the file, root included.
#pragma once

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>

namespace test {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit capped = saved;
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousSignal);
    }

private:
    rlimit saved{};
    void (*previousSignal)(int) = nullptr;
};

}  // namespace test
#endif
