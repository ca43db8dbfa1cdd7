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
    bool Contains(std::string_view path) const;
    // Adds `path`, which is not empty and whose text outlives its place here; false when it is held
    // already. On bad_alloc nothing changes. Does not allocate while the table has room for the
    // path, as when the same paths are added again after Clear.
    bool Add(std::string_view path);
    // Forgets every path and keeps the room.
    void Clear();

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::string_view path;  // empty where no path is held
    };

    static std::uint64_t HashOf(std::string_view path);
    // The slot that holds `path`, or the empty one where it belongs.
    std::size_t IndexOf(std::string_view path, std::uint64_t hash) const;
    void Grow();

    std::vector<Slot> slots;  // a power of two of them, at most half held
    std::size_t held = 0;
};

}  // namespace Plugin
