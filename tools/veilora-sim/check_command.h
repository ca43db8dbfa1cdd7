// `veilora-sim check FILE`: the player's INI file as the plug-in reads it at a start of the game.
#pragma once

#include "options.h"

inline constexpr int checkFileValid = 0;
inline constexpr int checkFileHasProblems = 1;
inline constexpr int checkCannotRun = 2;  // also a usage error on a check's command line

// Prints the report on the standard output; FILE itself is never written.
int RunCheck(const Options& options);
