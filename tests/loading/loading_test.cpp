// The plug-in library as the host loads it: nothing of the game is called while the library
// loads, and a plug-in that refuses is unloaded, with nothing of it left registered with the
// host. Two broken copies of the plug-in show that the simulated host catches each fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/handshake.h"
#include "host/game_data.h"
#include "sim/game.h"
#include "sim/host.h"
#include "tests/support/test_environment.h"
#include "tools/veilora-sim/plugin_library.h"

namespace {

// The libraries are built beside this program, as the plug-in is beside veilora-sim.
std::string BesideThisProgram(const char* fileName) {
    return (std::filesystem::path(DefaultPluginPath()).parent_path() / fileName).string();
}

class LoadedLibrary : public testing::Test {
protected:
    test::TestEnvironment environment;
    sim::Host& host = sim::Host::Get();
    const std::string pluginPath = DefaultPluginPath();
};

TEST_F(LoadedLibrary, AGameCallWhileItLoadsStopsTheProcessNamingTheCall) {
    EXPECT_DEATH(PluginLibrary::Open(BesideThisProgram(EARLY_INTERN_COPY)),
                 "InternString called before the game runs");
}

// A broken copy of the plug-in, linked in, that looks for the framework while it loads.
bool LoadThatCallsTheGame(const HostInterface* host) {
    LoadedFileTable::GetSingleton();
    return Plugin::Load(host);
}

TEST_F(LoadedLibrary, AGameCallFromLoadStopsTheProcessNamingTheCall) {
    EXPECT_DEATH(host.LoadPlugin({Plugin::Query, LoadThatCallsTheGame}),
                 "GetLoadedFileTable called before the game runs");
}

TEST_F(LoadedLibrary, ALoadThatFailsAfterListenIsCaughtBeforeTheLibraryGoes) {
    const std::unique_ptr<PluginLibrary> copy =
        PluginLibrary::Open(BesideThisProgram(REFUSAL_AFTER_LISTEN_COPY));
    EXPECT_DEATH(host.LoadPlugin(copy->EntryPoints()),
                 "the refused plug-in left a listener and a registrar registered with the host, "
                 "which unloads it and would call into unloaded code");
}

TEST_F(LoadedLibrary, AnAcceptedPluginStaysLoadedAndStarts) {
    const std::unique_ptr<PluginLibrary> plugin = PluginLibrary::Open(pluginPath);
    EXPECT_TRUE(host.LoadPlugin(plugin->EntryPoints()).loaded);
    host.StartGame();
    host.SendStartupMessages();
    EXPECT_TRUE(PluginLibrary::IsMapped(pluginPath));
    EXPECT_EQ(host.ListenerCount(), 1u);
    EXPECT_EQ(host.SinkCount(), 1u);
    EXPECT_FALSE(host.IsGameNative("SetFloat"));
}

struct Refusal {
    const char* name;
    std::function<void(sim::Host&)> shape;
    bool queried;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class Refused : public LoadedLibrary, public testing::WithParamInterface<Refusal> {};

// The host found nothing registered (or it would have stopped the process), unloaded the
// library, and starts the game without it.
TEST_P(Refused, TheLibraryIsUnloadedAndTheGameRunsWithoutIt) {
    GetParam().shape(host);
    const std::unique_ptr<PluginLibrary> plugin = PluginLibrary::Open(pluginPath);
    ASSERT_TRUE(PluginLibrary::IsMapped(pluginPath));

    const sim::PluginStart start = host.LoadPlugin(plugin->EntryPoints());
    EXPECT_EQ(start.queried, GetParam().queried);
    EXPECT_FALSE(start.loaded);
    EXPECT_EQ(start.name, "Veilora");
    EXPECT_FALSE(PluginLibrary::IsMapped(pluginPath));

    host.StartGame();
    host.SendStartupMessages();
    EXPECT_EQ(host.ListenerCount(), 0u);
    EXPECT_EQ(host.RegistrarCount(), 0u);
    EXPECT_EQ(host.SinkCount(), 0u);
    EXPECT_TRUE(host.IsGameNative("SetFloat"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    testing::Values(Refusal{"EditorQuery", [](sim::Host& shaped) { shaped.SetEditor(true); },
                            false},
                    Refusal{"OlderRuntimeQuery",
                            [](sim::Host& shaped) { shaped.SetRuntimeVersion(0x01050500); }, false},
                    Refusal{"LoadWithoutModEvents",
                            [](sim::Host& shaped) { shaped.RemoveModEventSource(); }, true},
                    Refusal{"LoadWithTheListenerRefused",
                            [](sim::Host& shaped) { shaped.RefuseListener(); }, true}),
    [](const testing::TestParamInfo<Refusal>& param) { return param.param.name; });

}  // namespace
