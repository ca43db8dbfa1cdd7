// The plug-in's sections and keys as a player writes them, and the texts each key accepts. The
// plug-in's log names an option and its default, but not what else it would take.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "config/option_table.h"

struct KnownOption {
    std::string section;
    std::string key;
    std::string accepts;  // for the player: "yes or no"
};

// Tavrel, HUD and Controls, in the plug-in's order.
std::span<const KnownOption> KnownOptions();
const KnownOption* FindKnownOption(const std::string& section, const std::string& key);
// The keys of one section, or of every section as SECTION:KEY when `section` is empty.
std::vector<std::string> KnownKeys(const std::string& section);
// Tavrel, HUD, Controls and Custom.
std::vector<std::string> KnownSections();

inline constexpr const char* customSection = Plugin::Options::customSection;
