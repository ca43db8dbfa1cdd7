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

// Puts section, key and default into one string, so that one comparison covers all three:
// HideHealth in HUD with the default yes becomes "HUD:HideHealth (default 'yes')".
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

// Builds its strings in the same nested order as TableOptions, section by section, since the test
// also compares the two lists position by position.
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
    for (const std::string& option : table) {
        // The whole string has to match, so a changed default gives two differences: the table's
        // new string here and the oracle's old one in the loop below.
        if (std::ranges::find(oracle, option) == oracle.end()) {
            differences += "  the table has " + option + ", the oracle has not\n";
        }
    }
    for (const std::string& option : oracle) {
        if (std::ranges::find(table, option) == table.end()) {
            differences += "  the oracle has " + option + ", the table has not\n";
        }
    }
    EXPECT_TRUE(differences.empty())
        << "The plug-in's option table and the tests' oracle of the options differ. If the table "
           "is right, write each option into tests/support/player_options.h (and README.md) as "
           "the player sees it:\n"
        << differences;
    // Order is compared only once neither search found a difference, or a missing option would be
    // reported twice. This also catches an option listed twice on one side, which the searches let
    // pass.
    if (differences.empty()) {
        EXPECT_EQ(table, oracle) << "the same options, in another order: the oracle follows the "
                                    "first-start file";
    }

    // Section names are compared on their own because a section without options adds nothing to
    // the lists above, and one split in two under the same name could leave them unchanged.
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
