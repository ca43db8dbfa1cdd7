/*
 * Checks that WaitUntilIdle blocks while an operation holds the Reference and returns at once when
 * none does, whether the use ended through Release or through a Guard.
 */
#include "core/reference.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

TEST(Reference, WaitUntilIdleReturnsAtOnceWithoutUses) {
    Plugin::Reference reference;
    const auto start = Clock::now();
    reference.WaitUntilIdle();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(5));
}

TEST(Reference, WaitUntilIdleWaitsForTheRunningOperation) {
    Plugin::Reference reference;
    std::atomic<bool> released{false};
    // Acquired before the thread starts, so the wait below cannot slip through before the
    // operation has begun.
    reference.Acquire();
    std::thread operation([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Set before Release; the other way round, the waiting thread could wake and still read
        // false.
        released = true;
        reference.Release();
    });
    reference.WaitUntilIdle();
    EXPECT_TRUE(released);
    operation.join();
}

TEST(Reference, GuardReleasesWhenAnExceptionLeaves) {
    Plugin::Reference reference;
    EXPECT_THROW(
        {
            Plugin::Reference::Guard use(reference);
            throw std::runtime_error("failure inside an operation");
        },
        std::runtime_error);
    const auto start = Clock::now();
    reference.WaitUntilIdle();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(5));
}

}  // namespace
