// A misuse of the game that the real game would survive silently or crash on later (a double
// release, a block that is not the game's): the simulation stops the process at once, loudly,
// so that the test that caused it fails where the fault is.
#pragma once

#include "sim/simulation_only.h"

#include <string>

namespace sim {

[[noreturn]] void Fault(const std::string& message);

}  // namespace sim
