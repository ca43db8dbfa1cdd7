/*
 * Checks that StringCache::Ref gives equal texts one pointer, and that this pointer stays the same
 * across test environments and under concurrent interning. Code that compares menu or event names
 * by address relies on this.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "host/string_cache.h"
#include "sim/game.h"
#include "tests/support/test_environment.h"

namespace {

TEST(StringPool, EqualTextsShareOnePointerAndOtherTextsDoNot) {
    test::TestEnvironment environment;
    sim::Game::Get().MarkRunning();
    const StringCache::Ref menu("HUD Menu");
    const std::string copy = "HUD Menu";

    EXPECT_EQ(StringCache::Ref(copy.c_str()).data, menu.data);
    EXPECT_STREQ(menu.data, "HUD Menu");
    // The pool must hold its own copy, not the caller's buffer.
    EXPECT_NE(menu.data, copy.c_str());
    EXPECT_NE(StringCache::Ref("hud menu").data, menu.data);
    EXPECT_EQ(StringCache::Ref(nullptr).data, nullptr);
}

TEST(StringPool, PointersSurviveResetsAndConcurrentInterning) {
    const char* before = nullptr;
    {
        test::TestEnvironment environment;
        sim::Game::Get().MarkRunning();
        before = StringCache::Ref("kept across tests").data;
    }
    test::TestEnvironment environment;
    sim::Game::Get().MarkRunning();

    std::vector<std::thread> threads;
    std::vector<const char*> seen(8);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The threads intern the same 1000 texts, so they compete for the same entries. Each
        // writes its own element of the presized vector, which needs no lock.
        threads.emplace_back([&seen, i] {
            for (int n = 0; n < 1000; ++n) {
                StringCache::Ref(("text " + std::to_string(n)).c_str());
            }
            seen[i] = StringCache::Ref("kept across tests").data;
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    // A set of one element shows that all eight threads got the earlier pointer.
    EXPECT_EQ(std::set<const char*>(seen.begin(), seen.end()), std::set<const char*>{before});
}

}  // namespace
