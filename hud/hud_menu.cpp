#include "hud/hud_menu.h"

namespace Plugin {

const StringCache::Ref& FixedName::Get() {
    if (!interned.load(std::memory_order_acquire)) {
        std::call_once(interning, [this] {
            name = StringCache::Ref(text);
            interned.store(true, std::memory_order_release);
        });
    }
    return name;
}

// Constant-initialized: no code of the plug-in runs for it while the library loads.
constinit FixedName hudMenuName("HUD Menu");

platform::CriticalSection MovieLock;

}  // namespace Plugin
