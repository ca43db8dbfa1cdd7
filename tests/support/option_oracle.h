// The verdict of the oracle of the options (tests/support/player_options.h) against the
// plug-in's option table. OptionOracle.* reports it; every other test that takes the options
// from the oracle runs under it: while the two differ, they are skipped rather than failed, so
// that a new option fails first the test that says where to write it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "config/option_table.h"
#include "tests/support/player_options.h"

namespace test {

// The words a test's output carries when it is skipped under a stale oracle: the CMake-run
// tests' SKIP_REGULAR_EXPRESSION (tests/CMakeLists.txt) matches them.
inline constexpr const char* staleOracleSkip =
    "skipped: the tests' oracle of the options differs from the plug-in's option table";

inline std::string DescribedOption(const std::string& section, const std::string& key,
                                   const std::string& defaultText) {
    return section + ":" + key + " (default '" + defaultText + "')";
}

inline std::vector<std::string> TableOptions() {
    std::vector<std::string> options;
    for (const Plugin::Options::Section& section : Plugin::Options::table) {
        for (const Plugin::Options::Entry& entry : section.entries) {
            options.push_back(DescribedOption(std::string(section.name), std::string(entry.key),
                                              std::string(entry.defaultText)));
        }
    }
    return options;
}

inline std::vector<std::string> OracleOptions() {
    std::vector<std::string> options;
    for (const PlayerSection& section : PlayerSections()) {
        for (const PlayerOption& option : section.options) {
            options.push_back(DescribedOption(section.name, option.key, option.defaultText));
        }
    }
    return options;
}

// One line for each difference, with what to write where; empty when the oracle names every
// option of the table, with its default, in the table's order and sections.
inline std::string OracleDifferences() {
    const std::vector<std::string> table = TableOptions();
    const std::vector<std::string> oracle = OracleOptions();
    std::string differences;
    for (const std::string& option : table) {
        if (std::ranges::find(oracle, option) == oracle.end()) {
            differences += "  the table has " + option + ", the oracle has not\n";
        }
    }
    for (const std::string& option : oracle) {
        if (std::ranges::find(table, option) == table.end()) {
            differences += "  the oracle has " + option + ", the table has not\n";
        }
    }
    if (differences.empty() && table != oracle) {
        differences +=
            "  the same options, in another order: the oracle follows the first-start "
            "file\n";
    }
    std::vector<std::string> tableSections;
    for (const Plugin::Options::Section& section : Plugin::Options::table) {
        tableSections.emplace_back(section.name);
    }
    std::vector<std::string> oracleSections;
    for (const PlayerSection& section : PlayerSections()) {
        oracleSections.push_back(section.name);
    }
    if (tableSections != oracleSections) {
        differences += "  the sections differ, or come in another order\n";
    }
    return differences;
}

}  // namespace test
