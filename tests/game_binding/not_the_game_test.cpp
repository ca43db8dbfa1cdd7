// A process that is not the game of runtime 1.5.97 and exports no game table: no version
// resource, one of another runtime, or an image too small to hold the game's offsets (each its
// own program, built in tests/game_binding/CMakeLists.txt). The plug-in says so and stays off,
// and nothing of the game is called: an offset of the game called here would land in this
// program's own code or outside its image.
#include <gtest/gtest.h>

#include "core/handshake.h"
#include "core/host_services.h"
#include "core/instance.h"
#include "host/game_image.h"
#include "host/host_records.h"
#include "host/sim/host.h"
#include "tests/support/game_image_entries.h"
#include "tests/support/test_environment.h"

namespace {

TEST(NotTheGame, LoadRefusesAndChangesNothing) {
    test::TestEnvironment environment;
    ASSERT_FALSE(HasGameBinding());
    sim::Host& host = sim::Host::Get();

    // Refused, so the host checks that nothing is left registered before it unloads it.
    const sim::PluginStart start = host.LoadPlugin({Plugin::Query, Plugin::Load});
    EXPECT_TRUE(start.queried);
    EXPECT_FALSE(start.loaded);

    EXPECT_EQ(Plugin::instance, nullptr);
    EXPECT_EQ(host.ListenerCount(), 0u);
    EXPECT_EQ(host.RegistrarCount(), 0u);
    EXPECT_EQ(
        environment.LogMessages(),
        (std::vector<std::string>{"[SKSE] Running SKSE version 2.0.17.0.",
                                  "[ERROR] No game binding in this process; plugin disabled."}));
    // Nothing was built, so the player's folder got no INI file.
    EXPECT_TRUE(environment.ReadIni().empty());
}

// The table that stands in for a missing game answers every entry, so that nothing of the
// plug-in calls through a null entry.
TEST(NotTheGame, TheTableThatFindsNothingFillsEveryEntry) {
    ASSERT_FALSE(HasGameBinding());
    EXPECT_EQ(test::EntriesLeftEmpty(TheGameImage()), std::vector<std::string>{})
        << "host/game_binding.cpp's table that finds nothing leaves these entries empty";
}

}  // namespace
