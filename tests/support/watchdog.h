// A bound on work that could hang the test program for good.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace test {

// Runs `work` on another thread and returns once it is done. A lock or a use that is never
// given back would hang the test for good, so after `limit` the program stops with a failure.
// A condition variable, not std::promise: a promise sets its value through std::call_once,
// whose state GCC's C++ library keeps in a thread-local variable that the Windows build's
// link-time optimisation cannot reach.
inline void FinishesWithin(std::chrono::milliseconds limit, const std::function<void()>& work,
                           const char* what) {
    struct Finish {
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
    };
    auto finish = std::make_shared<Finish>();
    std::thread worker([work, finish] {
        work();
        const std::lock_guard guard(finish->lock);
        finish->done = true;
        finish->changed.notify_all();
    });
    std::unique_lock guard(finish->lock);
    if (!finish->changed.wait_for(guard, limit, [&finish] { return finish->done; })) {
        ADD_FAILURE() << what << " did not finish within " << limit.count() << " ms";
        std::fflush(stdout);
        std::_Exit(1);
    }
    guard.unlock();
    worker.join();
}

}  // namespace test
