// Pages of the game's image made writable for a scope: the image's code and read-only data keep
// the protection the executable gives them, as the game's do, and are written only through this.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>

#include "sim/fault.h"

namespace image {

class WritablePages {
public:
    // [address, address + size), which must lie in pages of one protection.
    WritablePages(void* address, std::size_t size) : address(address), size(size) {
        writable = VirtualProtect(address, size, PAGE_EXECUTE_READWRITE, &kept) != 0;
    }
    WritablePages(const WritablePages&) = delete;
    WritablePages& operator=(const WritablePages&) = delete;
    ~WritablePages() {
        if (writable) {
            DWORD unused;
            VirtualProtect(address, size, kept, &unused);
        }
    }

    bool Writable() const { return writable; }

private:
    void* address;
    std::size_t size;
    DWORD kept = 0;
    bool writable = false;
};

// Writes into the image's own sections, whatever their protection.
inline void WriteIntoImage(void* at, const void* bytes, std::size_t size) {
    const WritablePages writable(at, size);
    if (!writable.Writable()) {
        sim::Fault("the image could not make its own pages writable to lay the game out");
    }
    std::memcpy(at, bytes, size);
}

}  // namespace image
