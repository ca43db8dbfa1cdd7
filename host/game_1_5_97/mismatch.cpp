#include "host/game_1_5_97/mismatch.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <thread>

namespace game_1_5_97 {
namespace {

std::atomic<bool> found{false};
std::atomic<const char*> told{nullptr};
char text[256];

}  // namespace

void RecordMismatch(const char* format, ...) {
    if (found.exchange(true)) {
        return;
    }
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    told.store(text, std::memory_order_release);
}

bool Mismatched() {
    return found.load(std::memory_order_acquire);
}

const char* MismatchText() {
    if (!Mismatched()) {
        return nullptr;
    }
    // The thread that found it is writing the text: a few hundred bytes.
    const char* recorded = nullptr;
    while ((recorded = told.load(std::memory_order_acquire)) == nullptr) {
        std::this_thread::yield();
    }
    return recorded;
}

}  // namespace game_1_5_97
