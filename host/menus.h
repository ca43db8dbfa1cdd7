// The game's menus and their Scaleform movies.
#pragma once

#include <cstdint>

#include "host/gfx_value.h"
#include "host/string_cache.h"

struct MovieView {
    // Fills `value` (which must be undefined) when the variable exists.
    bool ReadVariable(GFxValue* value, const char* path);
    // The movie copies a string's text if it keeps it.
    bool WriteVariable(const char* path, const GFxValue& value, std::uint32_t mode = 1);
};

struct MenuRegistry {
    static MenuRegistry* GetSingleton();  // may be null
    // The menu's movie, matched by the interned text pointer of `menuName`, or null.
    MovieView* MovieOf(StringCache::Ref menuName);
};
