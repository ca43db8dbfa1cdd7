// The game and documents folders of one check: new folders of its own in the temporary folder,
// removed with everything in them when the check is over. No folder of the player's is used.
#pragma once

#include <filesystem>

#include "tools/veilora-sim/folders.h"

class ScratchFolders {
public:
    // Throws std::runtime_error when the folders cannot be made.
    ScratchFolders();
    ScratchFolders(const ScratchFolders&) = delete;
    ScratchFolders& operator=(const ScratchFolders&) = delete;
    ~ScratchFolders();

    const Folders& Get() const { return folders; }

private:
    std::filesystem::path root;
    Folders folders;
};
