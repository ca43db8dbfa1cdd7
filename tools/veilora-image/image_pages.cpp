/*
 * Copies bytes over protected pages and then restores the protection that the first VirtualProtect
 * call stored in old.
 */
#include "image_pages.h"

#include <windows.h>

#include <cstring>

#include "host/sim/fault.h"

namespace image {

void WriteIntoImage(void* at, const void* bytes, std::size_t size) {
    DWORD old = 0;
    if (!VirtualProtect(at, size, PAGE_READWRITE, &old)) {
        sim::Fault("the image could not make its own pages writable to lay the game out");
    }
    std::memcpy(at, bytes, size);
    // VirtualProtect fails without somewhere to store the previous protection.
    DWORD unused = 0;
    VirtualProtect(at, size, old, &unused);
}

}  // namespace image
