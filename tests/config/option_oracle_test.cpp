// The player's view of the options in tests/support/player_options.h against the plug-in's
// option table: a new, renamed or changed option fails here, and only here, with what to write
// in the oracle (after README.md, which the player reads).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/option_table.h"
#include "tests/support/player_options.h"

namespace {

std::string Describe(const std::string& section, const std::string& key,
                     const std::string& defaultText) {
    return section + ":" + key + " (default '" + defaultText + "')";
}

std::vector<std::string> TableOptions() {
    std::vector<std::string> options;
    for (const Plugin::Options::Section& section : Plugin::Options::table) {
        for (const Plugin::Options::Entry& entry : section.entries) {
            options.push_back(Describe(std::string(section.name), std::string(entry.key),
                                       std::string(entry.defaultText)));
        }
    }
    return options;
}

std::vector<std::string> OracleOptions() {
    std::vector<std::string> options;
    for (const test::PlayerSection& section : test::PlayerSections()) {
        for (const test::PlayerOption& option : section.options) {
            options.push_back(Describe(section.name, option.key, option.defaultText));
        }
    }
    return options;
}

TEST(OptionOracle, NamesEveryOptionOfTheTableWithItsDefaultInItsOrder) {
    const std::vector<std::string> table = TableOptions();
    const std::vector<std::string> oracle = OracleOptions();
    std::string differences;
    for (std::size_t index = 0; index < std::max(table.size(), oracle.size()); ++index) {
        const std::string inTable = index < table.size() ? table[index] : "nothing";
        const std::string inOracle = index < oracle.size() ? oracle[index] : "nothing";
        if (inTable != inOracle) {
            differences += "  option " + std::to_string(index + 1) + ": the table has " + inTable +
                           ", tests/support/player_options.h has " + inOracle + "\n";
        }
    }
    EXPECT_TRUE(differences.empty())
        << "The plug-in's option table and the tests' view of the options differ. If the table "
           "is right, write the option into tests/support/player_options.h (and README.md) as "
           "the player sees it:\n"
        << differences;

    std::vector<std::string> tableSections;
    for (const Plugin::Options::Section& section : Plugin::Options::table) {
        tableSections.emplace_back(section.name);
    }
    std::vector<std::string> oracleSections;
    for (const test::PlayerSection& section : test::PlayerSections()) {
        oracleSections.push_back(section.name);
    }
    EXPECT_EQ(tableSections, oracleSections);
}

}  // namespace
