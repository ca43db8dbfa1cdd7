// The binding of the game's table to runtime 1.5.97: the game's own functions and objects at the
// offsets the script extender's public source gives for that runtime.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "host/game_choice.h"
#include "host/game_table.h"

namespace game_1_5_97 {

// The table bound to this process's main executable when it is the game of runtime 1.5.97 as
// the host's loader decides it (its ProductVersion text reads 1.5.97.0, and it is neither packed
// nor the Store build) and every offset the binding uses lies in a section of its kind; null
// otherwise. `choice` says which, and why. Reads only the executable's own headers and
// resources: no game call.
const GameTable* BindToMainExecutable(GameChoice& choice);

// The table bound to the game's image at `base`, `size` bytes long, without a look at its
// headers: what BindToMainExecutable answers once it has chosen the executable. For a program
// that lays the game out in memory itself; called before any entry runs.
const GameTable* BindToImage(const std::byte* base, std::size_t size);

// True once the player controls, their 13 handlers, the HUD menu and the UI string holder's "HUD
// Menu" have each passed their check, and no fact has failed.
bool ObjectsConfirmed();
// What ObjectsConfirmed waits for, in order, each named as the plug-in's log line names it.
std::vector<std::string_view> ConfirmationNames();

// The GameTable entry that hands a native to the game (native_function.cpp); false when the game
// did not take it.
bool AddFunction(FunctionRegistry* registry, NativeFunction* function);

}  // namespace game_1_5_97
