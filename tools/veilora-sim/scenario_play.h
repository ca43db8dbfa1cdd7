// Plays the scenario a veilora-sim command line names, in a game process: veilora-sim's own, or
// the game's image.
#pragma once

#include "game_process.h"
#include "options.h"

inline constexpr int exitBadCommandLine = 1;
inline constexpr int exitFaultyLine = 2;
inline constexpr int exitLeak = 3;

// Starts from the standard game and host, plays the scenario of `options` (its built-in scene
// when it names none) and answers the program's exit status.
int PlayScenario(const Options& options, GameProcess& process);
