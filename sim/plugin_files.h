// Where the plug-in keeps its files among this process's folders: the INI file under the game's
// folder, the log under the documents folder. Read from the plug-in's own relative paths, so that
// the simulator, the tests, the benchmarks and the tools agree with the plug-in and with each
// other.
#pragma once

#include "sim/simulation_only.h"

#include <filesystem>

namespace sim::PluginFiles {

// Data/SKSE/Plugins/Veilora.ini
std::filesystem::path Ini(const std::filesystem::path& gameFolder);
// My Games/Skyrim/SKSE/Veilora.log
std::filesystem::path Log(const std::filesystem::path& documentsFolder);
// The log's folder, where its fallback names go too.
std::filesystem::path LogFolder(const std::filesystem::path& documentsFolder);
// The first folder on the log's path (My Games), the top of what the plug-in creates there.
std::filesystem::path LogRoot(const std::filesystem::path& documentsFolder);

}  // namespace sim::PluginFiles
