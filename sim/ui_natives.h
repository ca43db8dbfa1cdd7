// The game's own natives of the script class "UI" that read and write menu variables: plain
// accessors of the menu's movie, as the game registers them before any plug-in.
#pragma once

#include "sim/simulation_only.h"

#include "host/script_functions.h"
#include "sim/heap.h"
#include "sim/script_registry.h"

namespace sim {

// SetBool, SetInt, SetFloat, SetString, GetBool, GetInt, GetFloat and GetString, each allocated
// on the game heap and handed to the registry.
void AddGameUiNatives(ScriptRegistry& registry, Heap& heap);
bool IsGameUiNative(const NativeFunction& function);

}  // namespace sim
