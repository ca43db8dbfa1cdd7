// The log's lines about the game the plug-in found: the executable the binding chose, or what
// of the main executable kept it from being chosen.
#pragma once

#include "host/game_choice.h"

namespace Plugin {

// When the binding was chosen, the line naming the executable's kind; nothing otherwise.
void LogChosenExecutable(const GameChoice& choice);
// When no table was found, the ERROR line naming what did not match; nothing otherwise.
void LogExecutableMismatch(const GameChoice& choice);

}  // namespace Plugin
