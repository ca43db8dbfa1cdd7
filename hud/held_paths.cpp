#include "hud/held_paths.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Plugin {
namespace {

constexpr std::size_t wordSize = sizeof(std::uint64_t);
constexpr std::size_t firstSlotCount = 256;
// Odd constants from the golden ratio and a mixer's rounds: each word is multiplied apart from
// the others, so that the processor works on them side by side rather than one after another.
constexpr std::uint64_t wordFactors[] = {0x9e3779b97f4a7c15, 0xbf58476d1ce4e5b9, 0x94d049bb133111eb,
                                         0xd6e8feb86659fd93};
constexpr std::uint64_t finalFactor = 0xff51afd7ed558ccd;

std::uint64_t WordAt(const char* text) {
    std::uint64_t word;
    std::memcpy(&word, text, wordSize);
    return word;
}

}  // namespace

HeldPaths::Key HeldPaths::KeyOf(std::string_view path) {
    const char* text = path.data();
    const std::size_t size = path.size();
    std::uint64_t hash = size * wordFactors[0];
    if (size < wordSize) {
        std::uint64_t word = 0;
        std::memcpy(&word, text, size);
        hash += word * wordFactors[1];
    } else {
        // The last word overlaps the one before it where the size is not a multiple of eight.
        std::size_t index = 0;
        for (std::size_t offset = 0; offset + wordSize < size; offset += wordSize) {
            hash += WordAt(text + offset) * wordFactors[index++ % 4];
        }
        hash += WordAt(text + size - wordSize) * wordFactors[index % 4];
    }
    hash ^= hash >> 32;
    hash *= finalFactor;
    return {path, hash ^ hash >> 29};
}

std::size_t HeldPaths::IndexOf(const Key& key) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t index = key.hash & mask;; index = (index + 1) & mask) {
        const Key& slot = slots[index];
        if (slot.path.empty() || (slot.hash == key.hash && slot.path == key.path)) {
            return index;
        }
    }
}

bool HeldPaths::Contains(const Key& key) const {
    return held != 0 && !slots[IndexOf(key)].path.empty();
}

bool HeldPaths::Add(std::string_view path) {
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
    std::vector<Key> grown(std::max(firstSlotCount, slots.size() * 2));
    std::swap(slots, grown);
    const std::size_t mask = slots.size() - 1;
    for (const Key& old : grown) {
        if (!old.path.empty()) {
            std::size_t index = old.hash & mask;
            while (!slots[index].path.empty()) {
                index = (index + 1) & mask;
            }
            slots[index] = old;
        }
    }
}

}  // namespace Plugin
