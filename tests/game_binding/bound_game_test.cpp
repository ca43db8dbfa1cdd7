// The game the benchmarks lay out in memory (bench/bound_game.h) answers through the binding's
// own entries: the HUD's movie once the HUD menu is confirmed, and no movie, with no fact found
// wrong, while the HUD is closed or for a menu that is not open. A benchmark over it measures a
// path that works.
#include <gtest/gtest.h>

#include <optional>

#include "bench/bound_game.h"
#include "host/game_table.h"
#include "host/gfx_value.h"
#include "sim/game.h"
#include "tests/support/test_environment.h"

namespace {

constexpr const char* path = "_root.HUDMovieBaseInstance.Health._alpha";
constexpr double movieValue = 42.5;

TEST(BoundGame, AnswersThroughTheBinding) {
    test::TestEnvironment environment;
    sim::Game::Get().SetVariable(path, movieValue);
    bench::BoundGame& game = bench::BoundGame::Get();
    const GameTable& table = game.Table();
    ASSERT_NE(&table, &TheGameTable());
    MenuRegistry* registry = table.GetMenuRegistry();
    ASSERT_NE(registry, nullptr);

    struct Case {
        const char* what;
        const char* menu;
        bool hudOpen;
        bool answers;
    };
    const Case cases[] = {
        {"the HUD, confirmed at its first read", "HUD Menu", true, true},
        {"the HUD closed", "HUD Menu", false, false},
        {"the HUD open again", "HUD Menu", true, true},
        {"a menu of the table that is not open", "Journal Menu", true, false},
        {"a menu the table does not hold", "Barter Menu", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.SetHudOpen(c.hudOpen);
        MovieView* movie = table.MovieOf(registry, table.InternString(c.menu));
        if (!c.answers) {
            EXPECT_EQ(movie, nullptr);
            continue;
        }
        ASSERT_NE(movie, nullptr);
        const auto readsBefore = game.MovieReads();
        GFxValue value;
        ASSERT_TRUE(table.ReadVariable(movie, &value, path));
        EXPECT_EQ(game.MovieReads(), readsBefore + 1);
        ASSERT_EQ(value.GetKind(), GFxValue::Kind::Number);
        EXPECT_EQ(value.data.number, movieValue);
    }
    EXPECT_EQ(GameMismatch(), nullptr);
}

}  // namespace
