/*
 * Wraps malloc and free with a map from each live address to the generation it was allocated in
 * and whether the game keeps it. One mutex guards the map and the generation. Reset only moves the
 * generation on, which hides older blocks from the leak count while Free still accepts them.
 */
#include "sim/heap.h"

#include <cstdlib>

#include "sim/fault.h"

namespace sim {

void* Heap::Allocate(std::size_t size) {
    // malloc(0) may return null, which would look like a failure, so an empty request gets one
    // byte.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        return nullptr;
    }
    const std::lock_guard lock(mutex);
    blocks.emplace(block, Block{generation, false});
    return block;
}

void Heap::Free(void* block) {
    if (block == nullptr) {
        return;
    }
    {
        // The entry must go before the memory does: once freed, the address may be handed to
        // another thread, whose emplace would keep the stale entry.
        const std::lock_guard lock(mutex);
        if (blocks.erase(block) == 0) {
            Fault("GameHeap::Free of a block the game heap did not allocate or already freed");
        }
    }
    std::free(block);
}

void Heap::Hold(void* block) {
    const std::lock_guard lock(mutex);
    const auto found = blocks.find(block);
    if (found == blocks.end()) {
        Fault("the game was handed a block that is not from the game heap");
    }
    found->second.heldByGame = true;
}

bool Heap::IsBlock(const void* block) const {
    const std::lock_guard lock(mutex);
    return blocks.contains(block);
}

std::size_t Heap::LiveBlocks() const {
    const std::lock_guard lock(mutex);
    std::size_t live = 0;
    for (const auto& [address, block] : blocks) {
        if (block.generation == generation && !block.heldByGame) {
            ++live;
        }
    }
    return live;
}

void Heap::Reset() {
    const std::lock_guard lock(mutex);
    ++generation;
}

}  // namespace sim
