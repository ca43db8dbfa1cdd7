#include "hud/hud_menu.h"

#include <thread>

namespace Plugin {

void FixedName::Intern() {
    State expected = State::uninterned;
    if (state.compare_exchange_strong(expected, State::interning, std::memory_order_acquire)) {
        name = StringCache::Ref(text);
        state.store(State::interned, std::memory_order_release);
        return;
    }
    // Another thread interns it: a single call into the game's string cache.
    while (state.load(std::memory_order_acquire) != State::interned) {
        std::this_thread::yield();
    }
}

// Constant-initialized: no code of the plug-in runs for it while the library loads.
constinit FixedName hudMenuName("HUD Menu");

platform::CriticalSection MovieLock;

}  // namespace Plugin
