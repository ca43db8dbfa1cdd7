// Whether the HUD manager holds a HUD variable, asked as a script's write asks it: the manager
// drops a write to a variable it holds. The write carries no value, so one that goes through
// leaves the movie's variables as they were; it counts among the movie's writes all the same.
// Asked only while the HUD movie is there: without it no write goes through.
#pragma once

#include "host/gfx_value.h"
#include "host/string_cache.h"
#include "hud/hud.h"

namespace test {

inline bool HudHolds(Plugin::HUD& hud, const char* path) {
    return !hud.WriteUnlessManaged(StringCache::Ref("HUD Menu"), path, GFxValue{});
}

}  // namespace test
