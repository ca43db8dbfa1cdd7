// A program laid out as far as the choice of the binding looks: a version resource 1.5.97.0
// and an image that reaches every offset of the game, but nothing of the game at those offsets
// (they hold zeros). The binding is chosen, and the plug-in starts as the host loads it without
// one game call, which would run into those zeros and stop the program.
#include <gtest/gtest.h>

#include "core/handshake.h"
#include "core/identity.h"
#include "core/instance.h"
#include "host/game_table.h"
#include "host/host_records.h"
#include "sim/host.h"
#include "tests/support/test_environment.h"

namespace {

TEST(TheGame, BindingChosenAndLoadCallsNoGameFunction) {
    test::TestEnvironment environment;
    ASSERT_TRUE(HasGameBinding());
    EXPECT_EQ(TheGameTable().runtimeVersion, Plugin::requiredRuntimeVersion);
    sim::Host& host = sim::Host::Get();

    // Query, Load and the host's messages 0 and 1, all before the game runs.
    const sim::PluginStart start = host.LoadPlugin({Plugin::Query, Plugin::Load});
    EXPECT_TRUE(start.queried);
    EXPECT_TRUE(start.loaded);

    EXPECT_NE(Plugin::instance, nullptr);
    EXPECT_EQ(host.ListenerCount(), 1u);
    EXPECT_EQ(host.RegistrarCount(), 1u);
}

}  // namespace
