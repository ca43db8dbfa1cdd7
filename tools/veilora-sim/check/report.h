// What `veilora-sim check` prints: the plug-in's findings on the player's INI file with the
// file's line numbers, the names it does not know, the custom elements it takes and leaves,
// and what a scene hides and disables.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "tools/veilora-sim/check/ini_scan.h"
#include "tools/veilora-sim/check/start.h"

// Why a start leaves the player's file `file`, which holds `bytes`, as it is where the player has
// it, though it would add to it: the line that start logs, from the decision it makes, with the
// file's own permissions and the copy beside it. None when it rewrites the file.
std::optional<std::string> WhyTheFileIsLeft(const std::filesystem::path& file,
                                            std::string_view bytes);

// Prints the report and returns the number of problems in it. `leftBecause`, from
// WhyTheFileIsLeft, stops a rewrite that the start in the check's folders made.
int WriteCheckReport(std::ostream& out, const IniScan& scan, const StartObservation& seen,
                     const std::optional<std::string>& leftBecause);
