// `veilora-sim check FILE`: the player's INI file as the plug-in reads it at a start of the game.
#pragma once

#include <filesystem>
#include <string>

inline constexpr int checkFileValid = 0;
inline constexpr int checkFileHasProblems = 1;
inline constexpr int checkCannotRun = 2;  // also a usage error on a check's command line

struct CheckRequest {
    std::filesystem::path file;
    std::string pluginPath;
};

// Plays the start with a copy of FILE in folders of the check's own, removed at its end, and
// prints the report on the standard output. FILE is only read, and nothing outside those
// folders is made, changed or removed: not the INI file, its copy or the log of the player's
// game.
int RunCheck(const CheckRequest& request);
