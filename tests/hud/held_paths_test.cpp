#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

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

// A NUL-terminated path is read a word at a time from the word its first byte lies in: the key
// must not depend on where the text begins, on the bytes around it (zero bytes before it, any
// bytes after its NUL) or on its length against the word size.
TEST(HeldPaths, KeysANulTerminatedPathAsItsTextWhereverItLies) {
    const std::string text = "_root.HUDMovieBaseInstance.CompassShoutMeterHolder._xscale";
    for (const char around : {'\0', '\xff', 'a'}) {
        for (std::size_t size = 0; size <= text.size(); ++size) {
            for (std::size_t offset = 0; offset < 16; ++offset) {
                alignas(16) std::array<char, 96> buffer;
                buffer.fill(around);
                std::memcpy(buffer.data() + offset, text.data(), size);
                buffer[offset + size] = '\0';
                const std::string_view view(text.data(), size);
                const auto key = Plugin::HeldPaths::KeyOf(buffer.data() + offset);
                EXPECT_EQ(key.path, view) << "size " << size << ", offset " << offset;
                EXPECT_EQ(key.hash, Plugin::HeldPaths::KeyOf(view).hash)
                    << "size " << size << ", offset " << offset;
            }
        }
    }
}

// A page that may be read, followed by one that may not, for a text that ends where memory does.
class PageBeforeAGap {
public:
    static constexpr std::size_t pageSize = 0x1000;

    PageBeforeAGap() {
#ifdef _WIN32
        pages = static_cast<char*>(
            ::VirtualAlloc(nullptr, 2 * pageSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        DWORD previous;
        if (pages != nullptr &&
            !::VirtualProtect(pages + pageSize, pageSize, PAGE_NOACCESS, &previous)) {
            pages = nullptr;
        }
#else
        void* mapped = ::mmap(nullptr, 2 * pageSize, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        pages = mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
        if (pages != nullptr && ::mprotect(pages + pageSize, pageSize, PROT_NONE) != 0) {
            pages = nullptr;
        }
#endif
    }
    ~PageBeforeAGap() {
#ifdef _WIN32
        ::VirtualFree(pages, 0, MEM_RELEASE);
#else
        ::munmap(pages, 2 * pageSize);
#endif
    }
    PageBeforeAGap(const PageBeforeAGap&) = delete;
    PageBeforeAGap& operator=(const PageBeforeAGap&) = delete;

    // `text` copied so that its NUL is the page's last byte.
    const char* AtTheEnd(std::string_view text) {
        char* copy = pages + pageSize - 1 - text.size();
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
        return copy;
    }

    char* pages;
};

TEST(HeldPaths, ReadsNothingPastTheEndOfAPath) {
    PageBeforeAGap memory;
    ASSERT_NE(memory.pages, nullptr);
    const std::string text = "_root.HUDMovieBaseInstance.Health._xscale";
    Plugin::HeldPaths held;
    ASSERT_TRUE(held.Add(text));
    // Every length puts the text's start at another place in its word; a read of the word after
    // the NUL's would fault.
    for (std::size_t size = 0; size <= text.size(); ++size) {
        const std::string_view view(text.data(), size);
        const auto key = Plugin::HeldPaths::KeyOf(memory.AtTheEnd(view));
        EXPECT_EQ(key.path, view);
        EXPECT_EQ(held.Contains(key), size == text.size()) << size;
    }
}

}  // namespace
