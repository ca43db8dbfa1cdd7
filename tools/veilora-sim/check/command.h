// `veilora-sim check FILE`: the player's INI file as the plug-in reads it at a start of the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

inline constexpr int checkFileValid = 0;
inline constexpr int checkFileHasProblems = 1;
inline constexpr int checkCannotRun = 2;  // also a usage error on a check's command line

struct CheckRequest {
    std::filesystem::path file;
    std::string pluginPath;
    // Natively, where the game's and the documents folders go; a scratch folder otherwise.
    // On Windows the plug-in finds its folders itself.
    std::optional<std::filesystem::path> gameFolder;
    std::optional<std::filesystem::path> documentsFolder;
};

// Prints the report on the standard output; FILE itself is never written.
int RunCheck(const CheckRequest& request);
