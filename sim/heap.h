// The game's heap, with the bookkeeping that lets a test see leaks and bad frees.
#pragma once

#include "sim/simulation_only.h"

#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace sim {

class Heap {
public:
    void* Allocate(std::size_t size);
    // Frees a block of this heap; null is ignored; anything else is a fault.
    void Free(void* block);
    // The game itself keeps this block from now on (the function registry owning a native):
    // it is no longer the allocator's to free, so it no longer counts as live.
    void Hold(void* block);
    bool IsBlock(const void* block) const;
    // Blocks allocated since the last Reset that are neither freed nor held by the game.
    std::size_t LiveBlocks() const;
    // Starts counting afresh. Older blocks stay valid and may still be freed.
    void Reset();

private:
    struct Block {
        unsigned generation;
        bool heldByGame;
    };

    mutable std::mutex mutex;
    std::unordered_map<const void*, Block> blocks;
    unsigned generation = 0;
};

}  // namespace sim
