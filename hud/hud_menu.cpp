#include "hud/hud_menu.h"

namespace Plugin {

const StringCache::Ref& FixedName::Get() {
    std::call_once(interned, [this] { name = StringCache::Ref(text); });
    return name;
}

// Constant-initialized: no code of the plug-in runs for it while the library loads.
constinit FixedName hudMenuName("HUD Menu");

platform::CriticalSection MovieLock;

}  // namespace Plugin
