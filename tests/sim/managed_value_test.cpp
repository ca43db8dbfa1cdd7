/*
 * Exercises the simulated HUD movie through the host's MovieView: finding it, reading variables
 * into GFxValue, releasing managed values and writing variables back. SetUp seeds one text and one
 * number through sim::Game, and the tests then use the game's variables and counters to judge what
 * the movie did. A managed read raises the live count until its Release, so the two have to pair
 * up exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/game_table.h"
#include "host/menus.h"
#include "sim/game.h"
#include "tests/support/test_environment.h"

namespace {

class Movie : public ::testing::Test {
protected:
    // googletest skips the test body after a fatal failure here, so the tests can use movie
    // without checking it for null.
    void SetUp() override {
        game.MarkRunning();
        MenuRegistry* registry = MenuRegistry::GetSingleton();
        ASSERT_NE(registry, nullptr);
        movie = registry->MovieOf(StringCache::Ref("HUD Menu"));
        ASSERT_NE(movie, nullptr);
        game.SetVariable("_root.Text", std::string("words"));
        game.SetVariable("_root.Number", 2.5);
    }

    test::TestEnvironment environment;
    sim::Game& game = sim::Game::Get();
    MovieView* movie = nullptr;
};

TEST_F(Movie, IsFoundByTheInternedMenuNameOnly) {
    MenuRegistry* registry = MenuRegistry::GetSingleton();
    const char sameText[] = "HUD Menu";
    // sameText has equal characters at another address, so a match here would mean that names are
    // compared by content instead of by pointer.
    EXPECT_EQ(TheGameTable().MovieOf(registry, sameText), nullptr);
    EXPECT_EQ(registry->MovieOf(StringCache::Ref("Hud Menu")), nullptr);

    game.SetHudMoviePresent(false);
    EXPECT_EQ(registry->MovieOf(StringCache::Ref("HUD Menu")), nullptr);
    game.SetMenuRegistryPresent(false);
    EXPECT_EQ(MenuRegistry::GetSingleton(), nullptr);
}

TEST_F(Movie, HandsOutTextsManagedAndCountsThemUntilReleased) {
    GFxValue text;
    ASSERT_TRUE(movie->ReadVariable(&text, "_root.Text"));
    EXPECT_EQ(text.GetKind(), GFxValue::Kind::String);
    EXPECT_TRUE(text.IsManaged());
    EXPECT_NE(text.objectInterface, nullptr);
    // The value read earlier must keep "words" although the variable behind it has changed.
    game.SetVariable("_root.Text", std::string("changed since"));
    EXPECT_STREQ(text.GetString(), "words");

    GFxValue number;
    ASSERT_TRUE(movie->ReadVariable(&number, "_root.Number"));
    EXPECT_EQ(number.type, 3u);  // plain until numbers are managed
    EXPECT_EQ(game.LiveManagedValues(), 1u);

    game.SetManagedNumbers(true);
    GFxValue managedNumber;
    ASSERT_TRUE(movie->ReadVariable(&managedNumber, "_root.Number"));
    EXPECT_EQ(managedNumber.type, 3u | GFxValue::managedBit);
    EXPECT_EQ(managedNumber.GetNumber(), 2.5);
    // The text and managedNumber make 2; the plain number read earlier adds nothing and so needs
    // no Release.
    EXPECT_EQ(game.LiveManagedValues(), 2u);

    text.Release();
    managedNumber.Release();
    EXPECT_EQ(game.LiveManagedValues(), 0u);
    EXPECT_EQ(text.GetKind(), GFxValue::Kind::Undefined);

    GFxValue missing;
    EXPECT_FALSE(movie->ReadVariable(&missing, "_root.Missing"));
    EXPECT_EQ(game.LiveManagedValues(), 0u);
}

TEST_F(Movie, ReleasingAValueTwiceStopsTheProcess) {
    for (const bool managedNumbers : {false, true}) {
        game.SetManagedNumbers(managedNumbers);
        GFxValue value;
        ASSERT_TRUE(movie->ReadVariable(&value, managedNumbers ? "_root.Number" : "_root.Text"));
        // Copying adds no count of its own: both objects refer to one managed value, so releasing
        // each is a double release.
        GFxValue copy = value;
        value.Release();
        EXPECT_DEATH(copy.Release(), "released twice") << managedNumbers;
        // The death ran in a child process, so here copy still refers to the released value until
        // this clears it.
        copy = GFxValue();
    }
}

TEST_F(Movie, WritesCreateOrReplaceVariablesAndKeepCopiesOfTexts) {
    char text[] = "first";
    EXPECT_TRUE(movie->WriteVariable("_root.New", GFxValue::String(text)));
    // Had the movie kept the caller's pointer, the variable would now read "First".
    text[0] = 'F';
    EXPECT_EQ(game.Variable("_root.New"), sim::Value(std::string("first")));

    EXPECT_TRUE(movie->WriteVariable("_root.New", GFxValue::Bool(true)));
    EXPECT_EQ(game.Variable("_root.New"), sim::Value(true));
    EXPECT_TRUE(movie->WriteVariable("_root.New", GFxValue::Number(-1.5)));
    EXPECT_EQ(game.Variable("_root.New"), sim::Value(-1.5));

    // An undefined value and a null text are both refused: the old -1.5 stays, and no variable is
    // created for the absent path.
    EXPECT_FALSE(movie->WriteVariable("_root.New", GFxValue()));
    EXPECT_FALSE(movie->WriteVariable("_root.Absent", GFxValue::String(nullptr)));
    EXPECT_EQ(game.Variable("_root.New"), sim::Value(-1.5));
    EXPECT_EQ(game.Variable("_root.Absent"), std::nullopt);
    // Every call counts, also those the movie refuses.
    EXPECT_EQ(game.MovieWrites(), 5u);
}

}  // namespace
