// The binding of the game's table to runtime 1.5.97: the game's own functions and objects at the
// offsets the script extender's public source gives for that runtime.
#pragma once

#include "host/game_image.h"

namespace game_1_5_97 {

// The table bound to this process's main executable when it is the game of runtime 1.5.97 (its
// version resource says 1.5.97.0 and its image reaches every offset the binding uses); null
// otherwise. Reads only the executable's own headers and resources: no game call.
const GameImage* BindToMainExecutable();

// The GameImage entry that hands a native to the game (native_function.cpp); false when the game
// did not take it.
bool AddFunction(FunctionRegistry* registry, NativeFunction* function);

}  // namespace game_1_5_97
