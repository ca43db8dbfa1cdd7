// The locks a SetFloat override must take, and nothing else of the plug-in, around its write:
// no override can cost less than this. Another menu's write takes MovieLock alone; a write to
// the "HUD Menu" asks the HUD manager and writes in one step, under the HUD lock and holding a
// use of it (two entries into its use lock), with MovieLock taken inside. The write is made
// either as the plug-in must make it, through the game table, or by the game's own native. The
// locks are the process's, as the plug-in's are, so that threads meet on them as they meet on
// the plug-in's.
#pragma once

#include "bench/plugin_world.h"

namespace bench {

// The game's own SetFloat, taken from the registry before the plug-in replaced it: the native
// the two below call.
void UseGameSetFloat(SetFloatNative gameSetFloat);

void GameSetFloatInMovieLock(StaticFunctionTag* tag, StringCache::Ref menu, StringCache::Ref path,
                             float value);
// Another menu's write as the plug-in must make it, reaching the game through the game table
// (the registry, the menu's movie, the write: three calls) inside MovieLock, and nothing else.
void SeamSetFloatInMovieLock(StaticFunctionTag* tag, StringCache::Ref menu, StringCache::Ref path,
                             float value);
void GameSetFloatInHudLocks(StaticFunctionTag* tag, StringCache::Ref menu, StringCache::Ref path,
                            float value);
// A write to the "HUD Menu" as the plug-in must make it: the game table's three calls inside
// MovieLock, inside the HUD lock with a use.
void SeamSetFloatInHudLocks(StaticFunctionTag* tag, StringCache::Ref menu, StringCache::Ref path,
                            float value);

}  // namespace bench
