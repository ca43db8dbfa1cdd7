// The lock a GetFloat override must take, and nothing else of the plug-in, around the game's own
// native: no override can cost less than this. Every read takes MovieLock alone, on any menu: a
// read of a held HUD variable goes through as well. The lock is the process's, as the plug-in's
// is.
#pragma once

#include "bench/plugin_world.h"

namespace bench {

// The game's own GetFloat, taken from the registry before the plug-in replaced it: the native
// the floor calls.
void UseGameGetFloat(GetFloatNative gameGetFloat);

float GameGetFloatInMovieLock(StaticFunctionTag* tag, StringCache::Ref menu, StringCache::Ref path);
// The read as the plug-in must make it, reaching the game through the game table (the registry,
// the menu's movie, the read: three calls; a number read needs no release) inside MovieLock, and
// nothing else.
float SeamGetFloatInMovieLock(StaticFunctionTag* tag, StringCache::Ref menu, StringCache::Ref path);

}  // namespace bench
