/*
 * Two forms of GetFloat that read under one process-wide lock, one through a stored native and the
 * other through the menu registry and its movie.
 */
#include "bench/required_getter_locks.h"

#include "host/gfx_value.h"
#include "host/menus.h"
#include "host/platform.h"

namespace bench {
namespace {

platform::CriticalSection movieLock;
// Called without a null check, so UseGameGetFloat must run before GameGetFloatInMovieLock.
GetFloatNative gameGetFloat = nullptr;

}  // namespace

void UseGameGetFloat(GetFloatNative native) {
    gameGetFloat = native;
}

float GameGetFloatInMovieLock(StaticFunctionTag* tag, StringCache::Ref menu,
                              StringCache::Ref path) {
    const platform::ScopedLock movie(movieLock);
    return gameGetFloat(tag, menu, path);
}

float SeamGetFloatInMovieLock(StaticFunctionTag*, StringCache::Ref menu, StringCache::Ref path) {
    MenuRegistry* registry = MenuRegistry::GetSingleton();
    MovieView* movie = registry != nullptr ? registry->MovieOf(menu) : nullptr;
    if (movie == nullptr) {
        return 0.0f;
    }
    ScopedGFxValue value;
    bool found;
    {
        // Only the read is locked; the kind is checked after release, and a failed read or a
        // non-number answers 0.
        const platform::ScopedLock held(movieLock);
        found = movie->ReadVariable(&*value, path.data);
    }
    return found && value->GetKind() == GFxValue::Kind::Number
               ? static_cast<float>(value->data.number)
               : 0.0f;
}

}  // namespace bench
