// Allowed: a guarded header of the simulated game.
#pragma once
#include "sim/simulation_only.h"
#include "sim/unguarded.h"
