// A process that is not the game of runtime 1.5.97 and exports no game table: no Windows
// executable, no version resource, another runtime's ProductVersion text, or an image that ends
// below the game's code (each its own program, built in tests/game_binding/CMakeLists.txt, which
// gives the line its log must show, as the catalogue's entry and its arguments, in
// VEILORA_EXPECTED_MISMATCH). The plug-in says so and stays
// off, and nothing of the game is called: an offset of the game called here would land in zeros
// or outside this program's image.
#include <gtest/gtest.h>

#include <string>

#include "core/game_choice_log.h"
#include "core/handshake.h"
#include "core/host_services.h"
#include "core/instance.h"
#include "host/game_table.h"
#include "host/host_records.h"
#include "sim/host.h"
#include "tests/support/game_table_entries.h"
#include "tests/support/log_text.h"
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
    EXPECT_EQ(environment.LogMessages(),
              (std::vector<std::string>{test::Logged(test::logLines.hostVersion, "2.0.17.0"),
                                        test::Logged(test::logLines.noGameBinding),
                                        test::Logged(test::VEILORA_EXPECTED_MISMATCH)}));
    // Nothing was built, so the player's folder got no INI file.
    EXPECT_TRUE(environment.ReadIni().empty());
}

// The table that stands in for a missing game answers every entry, so that nothing of the
// plug-in calls through a null entry.
TEST(NotTheGame, TheTableThatFindsNothingFillsEveryEntry) {
    ASSERT_FALSE(HasGameBinding());
    EXPECT_EQ(test::EntriesLeftEmpty(TheGameTable()), std::vector<std::string>{})
        << "host/game_binding.cpp's table that finds nothing leaves these entries empty";
}

}  // namespace
