#include "host/game_1_5_97/mismatch.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <thread>

namespace game_1_5_97 {
namespace {

struct Fact {
    std::atomic<bool> found{false};
    std::atomic<const char*> told{nullptr};
    char text[256];
};

Fact first;
Fact onMenuWay;
// Two threads may find facts at once: which one is first, and whether the first is also the
// first on the way to the menus, is decided by one of them at a time.
std::atomic_flag recording = ATOMIC_FLAG_INIT;

class Recording {
public:
    Recording() {
        while (recording.test_and_set(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
    }
    ~Recording() { recording.clear(std::memory_order_release); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

void Record(bool menuWay, const char* format, std::va_list arguments) {
    if (first.found.load(std::memory_order_acquire) &&
        (!menuWay || onMenuWay.found.load(std::memory_order_acquire))) {
        return;
    }
    const Recording held;
    const bool isFirst = !first.found.load(std::memory_order_relaxed);
    const bool isFirstOnMenuWay = menuWay && !onMenuWay.found.load(std::memory_order_relaxed);
    if (!isFirst && !isFirstOnMenuWay) {
        return;
    }
    if (isFirstOnMenuWay) {
        onMenuWay.found.store(true, std::memory_order_release);
    }
    if (isFirst) {
        first.found.store(true, std::memory_order_release);
    }
    // A fact that is both is told in one text, so that the plug-in can tell it is both.
    Fact& into = isFirst ? first : onMenuWay;
    std::vsnprintf(into.text, sizeof into.text, format, arguments);
    if (isFirstOnMenuWay) {
        onMenuWay.told.store(into.text, std::memory_order_release);
    }
    if (isFirst) {
        first.told.store(into.text, std::memory_order_release);
    }
}

const char* TextOf(const Fact& fact) {
    if (!fact.found.load(std::memory_order_acquire)) {
        return nullptr;
    }
    // The thread that found it is writing the text: a few hundred bytes.
    const char* recorded = nullptr;
    while ((recorded = fact.told.load(std::memory_order_acquire)) == nullptr) {
        std::this_thread::yield();
    }
    return recorded;
}

}  // namespace

void RecordMismatch(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    Record(false, format, arguments);
    va_end(arguments);
}

void RecordMenuMismatch(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    Record(true, format, arguments);
    va_end(arguments);
}

bool Mismatched() {
    return first.found.load(std::memory_order_acquire);
}

bool MenusMismatched() {
    return onMenuWay.found.load(std::memory_order_acquire);
}

const char* MismatchText() {
    return TextOf(first);
}

const char* MenuMismatchText() {
    return TextOf(onMenuWay);
}

}  // namespace game_1_5_97
