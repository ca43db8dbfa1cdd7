// The plug-in's natives for the script class UI: plain accessors of a menu's movie, except that
// a script's write to a HUD variable held by hiding is dropped. They never report anything and
// never throw: an absent argument, menu, movie or variable gives a no-op or the default.
#pragma once

#include <cstdint>

#include "host/script_functions.h"
#include "host/string_cache.h"

namespace Plugin::UI {

using StringRef = StringCache::Ref;

void SetBool(StaticFunctionTag*, StringRef menuName, StringRef targetPath, bool value);
// The value is taken as unsigned: -1 writes 4294967295.
void SetInt(StaticFunctionTag*, StringRef menuName, StringRef targetPath, std::uint32_t value);
void SetFloat(StaticFunctionTag*, StringRef menuName, StringRef targetPath, float value);
// The movie is given the script string's own text.
void SetString(StaticFunctionTag*, StringRef menuName, StringRef targetPath, StringRef value);

// A bool variable's value; false for any other kind.
bool GetBool(StaticFunctionTag*, StringRef menuName, StringRef targetPath);
// A number truncated toward zero, its low 32 bits; 0 for NaN, numbers beyond the signed 64-bit
// range and other kinds.
std::uint32_t GetInt(StaticFunctionTag*, StringRef menuName, StringRef targetPath);
// A number rounded to the nearest float; 0 for other kinds.
float GetFloat(StaticFunctionTag*, StringRef menuName, StringRef targetPath);
// A string variable's text; "" for other kinds.
StringRef GetString(StaticFunctionTag*, StringRef menuName, StringRef targetPath);

}  // namespace Plugin::UI
