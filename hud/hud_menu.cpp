#include "hud/hud_menu.h"

namespace Plugin {

const StringCache::Ref hudMenuName("HUD Menu");

platform::CriticalSection MovieLock;

}  // namespace Plugin
