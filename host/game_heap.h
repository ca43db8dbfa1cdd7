// The game's own heap: memory handed to the game must come from here.
#pragma once

#include <cstddef>

struct GameHeap {
    static void* Allocate(std::size_t size);
    static void Free(void* block);
};
