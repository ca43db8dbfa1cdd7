// Marks what the simulated game process exports for the plug-in to find.
#pragma once

#include "sim/simulation_only.h"

#ifdef _WIN32
#define SIM_EXPORT __declspec(dllexport)
#else
#define SIM_EXPORT __attribute__((visibility("default")))
#endif
