#include "bench/required_setter_locks.h"

#include "host/platform.h"

namespace bench {
namespace {

struct SetterLocks {
    platform::CriticalSection hudLock;
    platform::CriticalSection useLock;
    platform::CriticalSection movieLock;
};

SetterLocks locks;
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

void GameSetFloatInHudLocks(StaticFunctionTag* tag, StringCache::Ref menu, StringCache::Ref path,
                            float value) {
    {
        const platform::ScopedLock hud(locks.hudLock);
        { const platform::ScopedLock acquire(locks.useLock); }
        { const platform::ScopedLock release(locks.useLock); }
    }
    GameSetFloatInMovieLock(tag, menu, path, value);
}

}  // namespace bench
