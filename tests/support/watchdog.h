// A bound on work that could hang the test program for good.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace test {

// Runs `work` on another thread and returns once it is done. A lock or a use that is never
// given back would hang the test for good, so after `limit` the program stops with a failure.
inline void FinishesWithin(std::chrono::milliseconds limit, const std::function<void()>& work,
                           const char* what) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread worker([work, done] {
        work();
        done->set_value();
    });
    if (finished.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << what << " did not finish within " << limit.count() << " ms";
        std::fflush(stdout);
        std::_Exit(1);
    }
    worker.join();
}

}  // namespace test
