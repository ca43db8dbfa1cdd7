/*
 * Exercises how a NumberVariable saves a movie property, using the simulated game as the movie's
 * source of values. The fixture starts the game and finds the HUD movie; a test then sets the
 * property, saves it through that movie and inspects both the variable and the game's counters.
 * The count of live managed values shows whether what the movie handed out was released exactly
 * once. Numbers are read in both managed and plain form, since only the managed form needs a
 * release.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <variant>

#include "host/gfx_value.h"
#include "host/menus.h"
#include "hud/hud_menu.h"
#include "hud/variable.h"
#include "sim/game.h"
#include "tests/support/test_environment.h"

namespace {

constexpr const char* scalePath = "_root.HUDMovieBaseInstance.Health._xscale";

class VariableTest : public testing::Test {
protected:
    void SetUp() override {
        game.MarkRunning();
        MenuRegistry* registry = MenuRegistry::GetSingleton();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
        // dereference the movie without checking it.
        ASSERT_NE(registry, nullptr);
        movie = registry->MovieOf(Plugin::hudMenuName.Get());
        ASSERT_NE(movie, nullptr);
    }

    // Members are built in declaration order and destroyed in reverse, so the environment exists
    // before the game is fetched and outlives the other members.
    test::TestEnvironment environment;
    sim::Game& game = sim::Game::Get();
    MovieView* movie = nullptr;
};

struct SaveCase {
    const char* name;
    std::optional<sim::Value> current;  // none: the property does not exist
    bool saved;
    // Stricter than saved: of the numbers below only 75 qualifies, while 0, -100 and NaN are saved
    // but must not be restorable.
    bool restorable;
};

const SaveCase saveCases[] = {
    {"Positive", 75.0, true, true},
    {"Zero", 0.0, true, false},
    {"Mirrored", -100.0, true, false},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), true, false},
    {"Bool", true, false, false},
    {"String", std::string("100"), false, false},
    {"Missing", std::nullopt, false, false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SaveCase; without it a failure would print raw bytes.
void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveCurrentValue : public VariableTest,
                         public testing::WithParamInterface<std::tuple<SaveCase, bool>> {};

TEST_P(SaveCurrentValue, SavesOnlyNumbersAndReleasesWhatTheMovieHandedOut) {
    const auto& [c, managedNumbers] = GetParam();
    game.SetManagedNumbers(managedNumbers);
    game.SetVariable(scalePath, c.current);

    Plugin::HUD::NumberVariable variable(scalePath, 0.0);
    EXPECT_EQ(variable.SaveCurrentValue(*movie), c.saved);

    // With managed numbers on, the read hands out a value that must be released before the save
    // returns, even when its kind is refused.
    EXPECT_EQ(game.LiveManagedValues(), 0u);
    EXPECT_EQ(game.MovieWrites(), 0u);
    EXPECT_EQ(variable.IsSaved(), c.saved);
    EXPECT_EQ(variable.IsUnsaved(), !c.saved);
    EXPECT_EQ(variable.IsRestorable(), c.restorable);
    // The hiding value is untouched by saving: a plain 0.
    EXPECT_EQ(variable.HideValue().type, static_cast<std::uint32_t>(GFxValue::Kind::Number));
    EXPECT_EQ(variable.HideValue().data.number, 0.0);

    const GFxValue& saved = variable.SavedValue();
    if (c.saved) {
        // A copy of its own, never the movie's managed value.
        EXPECT_EQ(saved.type, static_cast<std::uint32_t>(GFxValue::Kind::Number));
        EXPECT_EQ(saved.objectInterface, nullptr);
        // std::get throws on another alternative, so a row marked as saved must hold a double.
        const double expected = std::get<double>(*c.current);
        // NaN is unequal even to itself, so the equality check below would fail on a correct copy.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(saved.data.number));
        } else {
            EXPECT_EQ(saved.data.number, expected);
        }
    } else {
        EXPECT_EQ(saved.GetKind(), GFxValue::Kind::Undefined);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SaveCurrentValue,
                         testing::Combine(testing::ValuesIn(saveCases), testing::Bool()),
                         [](const testing::TestParamInfo<SaveCurrentValue::ParamType>& named) {
                             // Test names must be unique and alphanumeric: the seven cases, each
                             // with both flags, give 14, such as ZeroManaged and ZeroPlain.
                             return std::string(std::get<0>(named.param).name) +
                                    (std::get<1>(named.param) ? "Managed" : "Plain");
                         });

TEST_F(VariableTest, AFailedSaveKeepsTheValueSavedBefore) {
    game.SetManagedNumbers(true);
    game.SetVariable(scalePath, 75.0);
    Plugin::HUD::NumberVariable variable(scalePath, 0.0);
    ASSERT_TRUE(variable.SaveCurrentValue(*movie));

    // A bool, a string and a missing property in turn: each refused save must leave the earlier 75
    // in place and still restorable.
    for (const std::optional<sim::Value>& other :
         {std::optional<sim::Value>(false), std::optional<sim::Value>(std::string("x")),
          std::optional<sim::Value>()}) {
        game.SetVariable(scalePath, other);
        EXPECT_FALSE(variable.SaveCurrentValue(*movie));
        EXPECT_TRUE(variable.IsRestorable());
        EXPECT_EQ(variable.SavedValue().data.number, 75.0);
    }
    EXPECT_EQ(game.LiveManagedValues(), 0u);
}

TEST_F(VariableTest, DestroyingSavedVariablesReleasesNothingThroughTheMovie) {
    game.SetManagedNumbers(true);
    // A managed 100 of the test's own is outstanding: a variable that released its copy of a
    // 100 through the movie would take this one's place.
    GFxValue held;
    ASSERT_TRUE(movie->ReadVariable(&held, scalePath));
    ASSERT_TRUE(held.IsManaged());
    ASSERT_EQ(game.LiveManagedValues(), 1u);

    {
        Plugin::HUD::NumberVariable fromManaged(scalePath, 0.0);
        ASSERT_TRUE(fromManaged.SaveCurrentValue(*movie));
        game.SetManagedNumbers(false);
        Plugin::HUD::NumberVariable fromPlain("_root.HUDMovieBaseInstance.Health._yscale", 0.0);
        ASSERT_TRUE(fromPlain.SaveCurrentValue(*movie));
        // No such property exists, so the save fails and the scope also destroys a variable that
        // never held a number.
        Plugin::HUD::NumberVariable unsaved("_root.Nowhere._xscale", 0.0);
        EXPECT_FALSE(unsaved.SaveCurrentValue(*movie));
        EXPECT_EQ(game.LiveManagedValues(), 1u);
    }
    // Still the test's own value: 0 here would mean that a destructor had released it.
    EXPECT_EQ(game.LiveManagedValues(), 1u);

    held.Release();
    EXPECT_EQ(game.LiveManagedValues(), 0u);
}

}  // namespace
