// The element table against the player's guide and against the standard simulated movie: an
// element that the guide does not list, or that the simulated game's HUD lacks, would hide
// nothing there while every scene test stayed green.
#include "hud/hud_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/game.h"
#include "sim/hud_elements.h"
#include "tests/support/player_options.h"
#include "tests/support/test_environment.h"

namespace {

// The guide's element names start with this prefix and the table's do not, so the first test puts
// it before each table name ahead of comparing.
constexpr std::string_view tableBase = "HUDMovieBaseInstance.";

TEST(HudTables, HideWhatTheGuideSaysEachKeyHides) {
    const auto& guide = test::PlayerSectionNamed("HUD").options;
    const auto table = Plugin::HudTables::Elements();
    // Fatal on purpose: the loop indexes the guide with the table's row numbers, so a shorter
    // guide would be read past its end.
    ASSERT_EQ(table.size(), guide.size()) << "a HUD key of the table or of the guide is missing";
    for (std::size_t row = 0; row < table.size(); ++row) {
        std::vector<std::string> elements;
        for (const char* element : table[row].elements) {
            // A row may have null slots, which name no element; building a string from one would
            // be undefined behaviour.
            if (element != nullptr) {
                elements.push_back(std::string(tableBase) + element);
            }
        }
        // Rows are paired by position and the vectors compare in order, so both the keys and the
        // elements within a key must be listed in the guide's sequence.
        EXPECT_EQ(table[row].key, guide[row].key);
        EXPECT_EQ(elements, guide[row].elements)
            << table[row].key << " hides other elements than tests/support/player_options.h "
            << "(and README.md) say";
    }
}

TEST(HudTables, EveryElementHasItsThreeScalesInTheStandardMovie) {
    test::TestEnvironment environment;
    const sim::Game& game = sim::Game::Get();
    for (const Plugin::HudTables::ElementRow& row : Plugin::HudTables::Elements()) {
        for (const char* element : row.elements) {
            if (element == nullptr) {
                continue;
            }
            for (const std::string_view scale : sim::scaleProperties) {
                const std::string path =
                    std::string(sim::hudElementPrefix) + element + "." + std::string(scale);
                // The value must match in kind as well as number, because sim::Value is a variant:
                // the same figure held as a string would fail.
                EXPECT_EQ(game.Variable(path), sim::Value(sim::standardScale))
                    << row.key << " hides " << element << ", but the standard simulated movie "
                    << "has no " << scale << " of it: add it to sim/hud_elements.h";
            }
        }
    }
}

}  // namespace
