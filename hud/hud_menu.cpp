#include "hud/hud_menu.h"

namespace Plugin {

void FixedName::Intern() {
    std::call_once(interning, [this] {
        name = StringCache::Ref(text);
        interned.store(true, std::memory_order_release);
    });
}

// Constant-initialized: no code of the plug-in runs for it while the library loads.
constinit FixedName hudMenuName("HUD Menu");

platform::CriticalSection MovieLock;

}  // namespace Plugin
