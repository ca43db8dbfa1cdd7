/*
 * Fills, empties and enlarges an open-addressed hash table of views, whose text its callers keep
 * alive.
 */
#include "hud/held_paths.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace Plugin {
namespace {

constexpr std::size_t firstSlotCount = 256;

}  // namespace

bool HeldPaths::Add(std::string_view path) {
    // With 128 of 256 slots held, the next Add doubles the table, so every probe meets an empty
    // slot.
    if ((held + 1) * 2 > slots.size()) {
        Grow();
    }
    const Key key = KeyOf(path);
    Key& slot = slots[IndexOf(key)];
    if (!slot.path.empty()) {
        return false;
    }
    slot = key;
    ++held;
    return true;
}

void HeldPaths::Clear() {
    if (held == 0) {
        return;
    }
    for (Key& slot : slots) {
        slot = {};
    }
    held = 0;
}

void HeldPaths::Grow() {
    // Allocated before any member changes, so bad_alloc leaves the table whole.
    std::vector<Key> grown(std::max(firstSlotCount, slots.size() * 2));
    std::swap(slots, grown);
    mask = slots.size() - 1;
    // For 256 slots the shift is 56: the hash's top 8 bits.
    slotShift = static_cast<unsigned>(std::countl_zero(mask));
    for (const Key& old : grown) {
        if (!old.path.empty()) {
            std::size_t index = old.hash >> slotShift;
            while (!slots[index].path.empty()) {
                index = (index + 1) & mask;
            }
            slots[index] = old;
        }
    }
}

}  // namespace Plugin
