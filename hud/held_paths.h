// The paths of the HUD variables hiding holds, in a flat table of their own: every script write
// to the HUD asks it under the HUD lock, so telling a path apart must be a short hash of its
// text and a probe or two, in constant time however many paths are held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Plugin {

class HeldPaths {
public:
    // A path with its hash, which depends on the text alone: a caller may work it out before it
    // takes the lock that guards the table, and hold the lock for the probe alone.
    struct Key {
        std::string_view path;  // empty in a slot where no path is held
        std::uint64_t hash = 0;
    };
    static Key KeyOf(std::string_view path);

    bool Contains(const Key& key) const;
    // Adds `path`, which is not empty and whose text outlives its place here; false when it is
    // held already. On bad_alloc nothing changes. Does not allocate while the table has room for
    // the path, as when the same paths are added again after Clear.
    bool Add(std::string_view path);
    // Forgets every path and keeps the room.
    void Clear();

private:
    // The slot that holds the key's path, or the empty one where it belongs.
    std::size_t IndexOf(const Key& key) const;
    void Grow();

    std::vector<Key> slots;  // a power of two of them, at most half held
    std::size_t held = 0;
};

}  // namespace Plugin
