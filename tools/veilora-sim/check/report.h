// What `veilora-sim check` prints: the plug-in's findings on the player's INI file with the
// file's line numbers, the names it does not know, the custom elements it takes and leaves,
// and what a scene hides and disables.
#pragma once

#include <ostream>

#include "tools/veilora-sim/check/ini_scan.h"
#include "tools/veilora-sim/check/start.h"

// Prints the report and returns the number of problems in it.
int WriteCheckReport(std::ostream& out, const IniScan& scan, const StartObservation& seen);
