// The paths of the HUD variables hiding holds, in a flat table of their own: every script write
// to the HUD asks it under the HUD lock, so telling a path apart must be a short hash of its
// text and a probe or two, in constant time however many paths are held. The hash and the probe
// are inline, in the caller's own code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "hud/path_hash.h"

namespace Plugin {

class HeldPaths {
public:
    // A path with its hash, which depends on the text alone, not on where the text lies.
    struct Key {
        std::string_view path;  // empty in a slot where no path is held
        std::uint64_t hash = 0;
    };
    static Key KeyOf(std::string_view path) {
        const PathHash::Hashed hashed = PathHash::Of(path);
        return {path, hashed.hash};
    }
    // The same key for a NUL-terminated path, found in one pass over its text.
    static Key KeyOf(const char* path) {
        const PathHash::Hashed hashed = PathHash::Of(path);
        return {{path, hashed.size}, hashed.hash};
    }

    bool Contains(const Key& key) const { return held != 0 && !slots[IndexOf(key)].path.empty(); }
    // Adds `path`, which is not empty and whose text outlives its place here; false when it is
    // held already. On bad_alloc nothing changes. Does not allocate while the table has room for
    // the path, as when the same paths are added again after Clear.
    bool Add(std::string_view path);
    // Forgets every path and keeps the room.
    void Clear();

private:
    // The slot that holds the key's path, or the empty one where it belongs: the probe begins
    // at the slot the hash's high bits name.
    std::size_t IndexOf(const Key& key) const {
        for (std::size_t index = key.hash >> slotShift;; index = (index + 1) & mask) {
            const Key& slot = slots[index];
            if (slot.path.empty() || (slot.hash == key.hash && slot.path == key.path)) {
                return index;
            }
        }
    }
    void Grow();

    std::vector<Key> slots;  // a power of two of them, at most half held
    std::size_t mask = 0;    // the number of slots less one
    unsigned slotShift = 0;  // 64 less the bits of `mask`
    std::size_t held = 0;
};

}  // namespace Plugin
