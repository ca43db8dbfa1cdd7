// The folders the plug-in is told are its game's and the user's documents, for the scope of one
// object. Natively the simulated shell answers with them. On Windows the plug-in asks Windows
// itself, so the loaded library's imports of the two calls that ask (SHGetFolderPathA for the
// documents, GetModuleFileNameA for the game's executable) are pointed at answers of the check's
// own; every other question goes on to Windows.
#pragma once

#include <string>

#include "tools/veilora-sim/check/scratch_folders.h"

class ShownFolders {
public:
    // `pluginPath` names the library, loaded already and not yet started. Throws
    // std::runtime_error when the plug-in cannot be shown them: it would use the player's own.
    ShownFolders(const std::string& pluginPath, const ShownPaths& folders);
    ShownFolders(const ShownFolders&) = delete;
    ShownFolders& operator=(const ShownFolders&) = delete;
    ~ShownFolders();

private:
#ifdef _WIN32
    std::string libraryPath;
#else
    std::string previousGame;
    std::string previousDocuments;
#endif
};
