// Where the plug-in finds its INI file and writes its log, as this run's game sees it.
#pragma once

#include <filesystem>

struct Folders {
    std::filesystem::path game;
    std::filesystem::path documents;

    std::filesystem::path IniPath() const;
    std::filesystem::path LogFolder() const;
    std::filesystem::path LogPath() const;
};

#ifdef _WIN32
// The folder of this program and the user's documents folder, which the plug-in asks Windows
// for itself.
Folders SystemFolders();
#else
// A new temporary folder for the game, printed on the standard error so that the standard
// output stays the same from run to run.
std::filesystem::path NewTemporaryGameFolder();
#endif
