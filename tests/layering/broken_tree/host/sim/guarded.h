// Allowed: a guarded header of the simulated game.
#pragma once
#include "host/sim/simulation_only.h"
#include "host/sim/unguarded.h"
