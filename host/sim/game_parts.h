// The parts of the simulated game, one of each for the life of the process. The exported game
// image and the host reach the game through them; tests shape it through sim::Game.
#pragma once

#include "host/sim/simulation_only.h"

#include "host/sim/control_set.h"
#include "host/sim/forms.h"
#include "host/sim/heap.h"
#include "host/sim/loaded_files.h"
#include "host/sim/menus.h"
#include "host/sim/script_registry.h"
#include "host/sim/string_pool.h"

namespace sim {

struct GameParts {
    StringPool strings;
    Heap heap;
    LoadedFiles files;
    Forms forms{files};
    Menus menus{strings};
    ControlSet controls;
    ScriptRegistry functions{heap};
};

GameParts& TheGameParts();

}  // namespace sim
