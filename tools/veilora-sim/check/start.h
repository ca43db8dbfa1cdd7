// A start of the plug-in in the simulated game with the player's INI file in place, then one
// scene: what the plug-in logged, whether it rewrote the file, and what the scene hid and
// disabled.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/hud_movie.h"
#include "tools/veilora-sim/check/scratch_folders.h"
#include "tools/veilora-sim/folders.h"

struct StartObservation {
    std::vector<std::string> log;  // the log's lines without their time
    bool rewroteFile = false;
    bool active = false;                    // the plug-in attached its event handlers
    std::optional<std::string> startEvent;  // the event that started the scene
    std::optional<std::string> endEvent;
    std::vector<std::string> hiddenElements;  // element paths from _root, in string order
    std::vector<int> disabledControls;
};

// The INI file must be in place in `folders` already, which the plug-in is shown as its game's
// and the user's documents (spelled as `shown`), and the game's is its current folder: it
// reaches no other folder. What it prints on the standard output is not shown. Throws
// std::runtime_error when the plug-in cannot be loaded or shown them.
StartObservation PlayStart(const std::string& pluginPath, const Folders& folders,
                           const ShownPaths& shown);

// The elements whose scales a hiding set to 0, from the HUD movie's variables before and after
// it: their paths from _root, in string order.
std::vector<std::string> HiddenElements(const std::map<std::string, sim::Value>& before,
                                        const std::map<std::string, sim::Value>& after);
