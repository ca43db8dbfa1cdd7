// The game and documents folders of one check: new folders of its own in the temporary folder,
// removed with everything in them when the check is over or the user stops it. No folder of the
// player's is used.
#pragma once

#include <filesystem>
#include <string>

#include "tools/veilora-sim/check/removed_when_stopped.h"
#include "tools/veilora-sim/folders.h"

// The two folders as the plug-in is told them: in its spelling, and short enough that every
// path it makes below them is one it reads whole.
struct ShownPaths {
    std::string game;
    std::string documents;
};

class ScratchFolders {
public:
    // Throws std::runtime_error, with one line for the player that names the variable to set,
    // when the temporary folder cannot hold them; then nothing is made.
    ScratchFolders();
    ScratchFolders(const ScratchFolders&) = delete;
    ScratchFolders& operator=(const ScratchFolders&) = delete;

    const Folders& Get() const { return folders; }
    const ShownPaths& Shown() const { return shown; }

private:
    RemovedWhenStopped removal;  // first made, last gone
    Folders folders;
    ShownPaths shown;
};
