// The game's menus and their Scaleform movies.
#pragma once

#include <cstdint>

#include "host/gfx_value.h"
#include "host/string_cache.h"

struct MovieView {
    // The mode of every write the plug-in makes, the one the game's own UI natives write with.
    static constexpr std::uint32_t writeMode = 1;

    // Fills `value` (which must be undefined) when the variable exists.
    bool ReadVariable(GFxValue* value, const char* path);
    // Writes with `writeMode`. The movie copies a string's text if it keeps it.
    bool WriteVariable(const char* path, const GFxValue& value);
};

struct MenuRegistry {
    static MenuRegistry* GetSingleton();  // may be null
    // The menu's movie, matched by the interned text pointer of `menuName`, or null.
    MovieView* MovieOf(StringCache::Ref menuName);
};
