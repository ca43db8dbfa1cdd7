#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "hud/held_paths.h"

namespace {

bool Holds(const Plugin::HeldPaths& held, std::string_view path) {
    return held.Contains(Plugin::HeldPaths::KeyOf(path));
}

// Paths that differ from one another in a single byte, at every place a word of the hash may
// begin, end or overlap the one before it, and in their length alone.
std::vector<std::string> NearPaths() {
    std::vector<std::string> paths;
    for (std::size_t size = 1; size <= 42; ++size) {
        const std::string base(size, 'a');
        paths.push_back(base);
        for (std::size_t place = 0; place < size; ++place) {
            std::string changed = base;
            changed[place] = 'b';
            paths.push_back(changed);
        }
    }
    return paths;
}

TEST(HeldPaths, TellsEveryHeldPathFromItsNearNeighbours) {
    const std::vector<std::string> paths = NearPaths();
    // Every other path held, so that each held one has unheld neighbours of one byte.
    Plugin::HeldPaths held;
    for (std::size_t index = 0; index < paths.size(); index += 2) {
        ASSERT_TRUE(held.Add(paths[index])) << paths[index];
    }
    for (std::size_t index = 0; index < paths.size(); ++index) {
        EXPECT_EQ(Holds(held, paths[index]), index % 2 == 0) << paths[index];
    }
}

TEST(HeldPaths, AddsAPathOnceAndForgetsAllOnClear) {
    const std::vector<std::string> paths = NearPaths();
    Plugin::HeldPaths held;
    EXPECT_FALSE(Holds(held, "_root.Health._xscale"));
    for (const std::string& path : paths) {
        ASSERT_TRUE(held.Add(path));
    }
    const std::vector<std::string> copies = paths;  // the same texts at other addresses
    for (const std::string& copy : copies) {
        EXPECT_FALSE(held.Add(copy)) << copy;
    }
    held.Clear();
    for (const std::string& path : paths) {
        EXPECT_FALSE(Holds(held, path)) << path;
    }
    ASSERT_TRUE(held.Add(paths.back()));
    EXPECT_TRUE(Holds(held, paths.back()));
    EXPECT_FALSE(Holds(held, paths.front()));
}

}  // namespace
