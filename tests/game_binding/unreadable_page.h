// A page nobody may read, for a pointer of the game's that leads nowhere.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace test {

class UnreadablePage {
public:
    UnreadablePage() {
#ifdef _WIN32
        page = ::VirtualAlloc(nullptr, 0x1000, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
#else
        page = ::mmap(nullptr, 0x1000, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        page = page == MAP_FAILED ? nullptr : page;
#endif
    }
    ~UnreadablePage() {
#ifdef _WIN32
        ::VirtualFree(page, 0, MEM_RELEASE);
#else
        ::munmap(page, 0x1000);
#endif
    }
    UnreadablePage(const UnreadablePage&) = delete;
    UnreadablePage& operator=(const UnreadablePage&) = delete;

    void* page;
};

}  // namespace test
