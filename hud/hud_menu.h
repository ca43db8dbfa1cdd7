// The HUD menu as the plug-in knows it: its name in the game's string cache, and the lock the
// plug-in holds around every read and write of a menu's movie.
#pragma once

#include <atomic>

#include "host/platform.h"
#include "host/string_cache.h"

namespace Plugin {

// A fixed name in the game's string cache, interned at its first use rather than when the
// library loads: the host loads the plug-in before the game runs, when the game may have no
// string cache yet. Interned once, by whichever thread needs it first; its text pointer never
// changes after, so menus are still matched by that pointer.
class FixedName {
public:
    explicit constexpr FixedName(const char* text) : text(text) {}
    FixedName(const FixedName&) = delete;
    FixedName& operator=(const FixedName&) = delete;

    // Only once the game runs. Inline: every script call to a menu asks it.
    const StringCache::Ref& Get() {
        if (state.load(std::memory_order_acquire) != State::interned) {
            Intern();
        }
        return name;
    }

private:
    void Intern();

    const char* const text;
    // Once `name` holds the interned name, Get reads this alone: no lock, no call into the C
    // library on a script call. Not std::call_once: GCC's C++ library keeps its callable in a
    // thread-local variable of its own, which the Windows build's link-time optimisation cannot
    // reach.
    enum class State { uninterned, interning, interned };
    std::atomic<State> state{State::uninterned};
    StringCache::Ref name;
};

// "HUD Menu".
extern FixedName hudMenuName;

// As strcmp() == 0, inline: another menu's name mostly differs in its first letter, and every
// script write to it passes here.
inline bool SameText(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b) {
        if (*a == '\0') {
            return true;
        }
    }
    return false;
}

// Held around each movie read and write of the plug-in, so that script calls never see a half
// done hiding or restoring. Taken after the HUD lock, never before it.
extern platform::CriticalSection MovieLock;

}  // namespace Plugin
