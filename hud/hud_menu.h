// The HUD menu as the plug-in knows it: its name in the game's string cache, and the lock the
// plug-in holds around every read and write of a menu's movie.
#pragma once

#include "host/platform.h"
#include "host/string_cache.h"

namespace Plugin {

// "HUD Menu", interned when the library is loaded.
extern const StringCache::Ref hudMenuName;

// Held around each movie read and write of the plug-in, so that script calls never see a half
// done hiding or restoring. Taken after the HUD lock, never before it.
extern platform::CriticalSection MovieLock;

}  // namespace Plugin
