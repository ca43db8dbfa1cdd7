/*
 * Wraps a SetFloat write in two depths of locking, around either a stored native or a write
 * through the menu's movie. The HUD variants nest the plain ones inside InHudLocks, so both depths
 * share one movieLock.
 */
#include "bench/required_setter_locks.h"

#include "host/gfx_value.h"
#include "host/menus.h"
#include "host/platform.h"

namespace bench {
namespace {

struct SetterLocks {
    platform::CriticalSection hudLock;
    platform::CriticalSection useLock;
    platform::CriticalSection movieLock;
};

SetterLocks locks;
// Must be set through UseGameSetFloat before either Game function runs, as the call has no null
// check.
SetFloatNative gameSetFloat = nullptr;

}  // namespace

void UseGameSetFloat(SetFloatNative native) {
    gameSetFloat = native;
}

void GameSetFloatInMovieLock(StaticFunctionTag* tag, StringCache::Ref menu, StringCache::Ref path,
                             float value) {
    const platform::ScopedLock movie(locks.movieLock);
    gameSetFloat(tag, menu, path, value);
}

void SeamSetFloatInMovieLock(StaticFunctionTag*, StringCache::Ref menu, StringCache::Ref path,
                             float value) {
    MenuRegistry* registry = MenuRegistry::GetSingleton();
    MovieView* movie = registry != nullptr ? registry->MovieOf(menu) : nullptr;
    if (movie == nullptr) {
        return;
    }
    // Taken after the movie is found, so a menu without one returns with no movieLock entry.
    const platform::ScopedLock held(locks.movieLock);
    movie->WriteVariable(path.data, GFxValue::Number(value));
}

namespace {

// `write` inside the HUD lock, holding a use of it.
template <class Write>
void InHudLocks(Write write) {
    // Held until the function returns, whereas each useLock guard ends at its own brace: useLock
    // is free during the write, and movieLock is taken inside hudLock, never the other way round.
    const platform::ScopedLock hud(locks.hudLock);
    { const platform::ScopedLock acquire(locks.useLock); }
    write();
    { const platform::ScopedLock release(locks.useLock); }
}

}  // namespace

void GameSetFloatInHudLocks(StaticFunctionTag* tag, StringCache::Ref menu, StringCache::Ref path,
                            float value) {
    InHudLocks([&] { GameSetFloatInMovieLock(tag, menu, path, value); });
}

void SeamSetFloatInHudLocks(StaticFunctionTag* tag, StringCache::Ref menu, StringCache::Ref path,
                            float value) {
    InHudLocks([&] { SeamSetFloatInMovieLock(tag, menu, path, value); });
}

}  // namespace bench
