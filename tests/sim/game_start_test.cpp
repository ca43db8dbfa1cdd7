// When the simulated game runs: not while the host loads plug-ins, from its first registrar call
// or message 6 on. Before that every entry of the game's table stops the process, and the host
// refuses, saying so, what the real host never does out of that order.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/game_table.h"
#include "host/host_records.h"
#include "sim/game.h"
#include "sim/host.h"
#include "tests/support/game_table_entries.h"
#include "tests/support/script_values.h"
#include "tests/support/test_environment.h"

namespace {

// Only sets up the environment and runs no registrars, so each test begins with the game not yet
// running and chooses for itself what starts it.
class GameStart : public testing::Test {
protected:
    test::TestEnvironment environment;
    sim::Game& game = sim::Game::Get();
    sim::Host& host = sim::Host::Get();
};

// The name has to be the one the process prints when it stops, because it is both compared with
// the table's own list and matched in the death message.
struct Entry {
    const char* name;
    std::function<void(const GameTable&)> call;
};

TEST_F(GameStart, EveryEntryCalledBeforeTheGameRunsStopsTheProcessNamingIt) {
    // The null and dummy arguments are never put to use: each entry is expected to stop the
    // process before it does any work with them.
    const Entry entries[] = {
        {"InternString", [](const GameTable& table) { table.InternString("HUD Menu"); }},
        {"HeapAllocate", [](const GameTable& table) { table.HeapAllocate(8); }},
        {"HeapFree", [](const GameTable& table) { table.HeapFree(nullptr); }},
        {"GetLoadedFileTable", [](const GameTable& table) { table.GetLoadedFileTable(); }},
        {"FindLoadedFile", [](const GameTable& table) { table.FindLoadedFile(nullptr, "x"); }},
        {"LookupFormByID", [](const GameTable& table) { table.LookupFormByID(0); }},
        {"AddModEventSink",
         [](const GameTable& table) { table.AddModEventSink(nullptr, nullptr); }},
        {"AddFunction", [](const GameTable& table) { table.AddFunction(nullptr, nullptr); }},
        {"GetMenuRegistry", [](const GameTable& table) { table.GetMenuRegistry(); }},
        {"MovieOf", [](const GameTable& table) { table.MovieOf(nullptr, nullptr); }},
        {"ReadVariable", [](const GameTable& table) { table.ReadVariable(nullptr, nullptr, "x"); }},
        {"WriteVariable",
         [](const GameTable& table) { table.WriteVariable(nullptr, "x", nullptr, 1); }},
        {"ReleaseValue",
         [](const GameTable& table) { table.ReleaseValue(nullptr, nullptr, nullptr); }},
        {"GetPlayerControlSet", [](const GameTable& table) { table.GetPlayerControlSet(); }},
        {"ControlHandlerAt", [](const GameTable& table) { table.ControlHandlerAt(nullptr, 0); }},
    };
    std::vector<std::string> called;
    for (const Entry& entry : entries) {
        called.emplace_back(entry.name);
    }
    // Both checks are fatal because the loop below relies on them. A shorter list would leave an
    // entry untested without a sign, and calling an empty entry would crash without the expected
    // message.
    ASSERT_EQ(called, test::EntryNames())
        << "the list above must call every entry of host/game_table.h's gameTableEntries, in "
           "order: add the new entry's call to it";
    ASSERT_EQ(test::EntriesLeftEmpty(TheGameTable()), std::vector<std::string>{})
        << "sim/game_table.cpp leaves these entries of the simulated table empty";
    for (const Entry& entry : entries) {
        // Each call dies in a child process of its own, so one entry stopping does not keep the
        // next from being tried. The text is a regular expression searched for in the child's
        // error output, so other output around it does no harm.
        EXPECT_DEATH(entry.call(TheGameTable()),
                     std::string(entry.name) +
                         " called before the game runs: the real game has "
                         "not started")
            << entry.name;
    }
}

// A plug-in that accepts the host and registers nothing.
const sim::PluginEntryPoints accepting = {
    [](const HostInterface*, PluginDescriptor*) { return true; },
    [](const HostInterface*) { return true; },
};

// Takes the two ways of starting one after the other. Loading and the post-load message must leave
// the game stopped, so the change can only come from the message or the registrar run that
// follows.
TEST_F(GameStart, BeginsAtTheFirstRegistrarCallOrAtMessageSix) {
    host.LoadPlugin(accepting);
    EXPECT_FALSE(game.IsRunning());
    host.SendMessage(HostAPI::messagePostLoad, "SKSE");
    EXPECT_FALSE(game.IsRunning());
    host.SendMessage(HostAPI::messageInputLoaded, "SKSE");
    EXPECT_TRUE(game.IsRunning());

    // The game already runs by now, and the host refuses to load a plug-in in that state. A new
    // environment brings the simulation back to before its start, so that the second way can be
    // tried.
    test::TestEnvironment fresh;
    host.LoadPlugin(accepting);
    host.RunRegistrars();
    EXPECT_TRUE(game.IsRunning());
}

// One case: "before" brings the host to the state wanted and must succeed, "call" is the step to
// be refused, and "message" is the text expected after the "out of order: " prefix.
struct OutOfOrder {
    const char* name;
    std::function<void(sim::Host&)> before;
    std::function<void(sim::Host&)> call;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const OutOfOrder& order, std::ostream* out) {
    *out << order.name;
}

class Order : public GameStart, public testing::WithParamInterface<OutOfOrder> {};

TEST_P(Order, IsRefusedSayingWhatIsOutOfOrder) {
    // Kept outside the try block, so that an exception from the preparation fails the test instead
    // of passing for the refusal.
    GetParam().before(host);
    try {
        GetParam().call(host);
        ADD_FAILURE() << "not refused";
    } catch (const std::logic_error& error) {
        // The whole text is compared because the type alone proves little: std::invalid_argument,
        // which CallUI throws for arguments that do not fit, is a std::logic_error as well.
        EXPECT_EQ(error.what(), "out of order: " + GetParam().message);
    }
}

void Nothing(sim::Host&) {}

// Serves both as a preparation and, in LoadOnceTheGameRuns, as the very call that must be refused.
void Loaded(sim::Host& host) {
    host.LoadPlugin(accepting);
}

// The last argument turns each case's name into the end of its test name, as in
// "Cases/Order.IsRefusedSayingWhatIsOutOfOrder/SecondStart". Names therefore have to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, Order,
    testing::Values(
        OutOfOrder{"MessageBeforeLoad", Nothing,
                   [](sim::Host& host) { host.SendMessage(HostAPI::messageInputLoaded, "SKSE"); },
                   "message 6 before the host loaded its plug-ins (load comes first)"},
        OutOfOrder{"DataLoadedBeforeTheGameRuns", Loaded,
                   [](sim::Host& host) { host.SendMessage(HostAPI::messageDataLoaded, "SKSE"); },
                   "message 8 before the game runs (until then the host sends only messages 0 "
                   "and 1; its registrar calls or message 6 start the game)"},
        OutOfOrder{"ModEventBeforeTheGameRuns", Loaded,
                   [](sim::Host& host) { host.SendModEvent("PlayerAnimationStart", nullptr); },
                   "a mod event before the game runs"},
        OutOfOrder{"ScriptCallBeforeAnyRegistrarRan", Loaded,
                   [](sim::Host& host) {
                       // The arguments are the two strings GetFloat takes, so the script VM not
                       // having started is the only ground for refusing the call.
                       host.CallUI("GetFloat", {test::Text("HUD Menu"), test::Text("_root.x")});
                   },
                   "UI.GetFloat called before the script VM started (it starts after the host "
                   "loaded the plug-in, and calls the registrars)"},
        OutOfOrder{"LoadOnceTheGameRuns", [](sim::Host& host) { host.StartGame(); }, Loaded,
                   "a plug-in loaded after the host was done loading (it loads plug-ins once, "
                   "before the game runs)"},
        OutOfOrder{"SecondStart", [](sim::Host& host) { host.StartGame(); },
                   [](sim::Host& host) { host.StartGame(); }, "the game runs already"}),
    [](const testing::TestParamInfo<OutOfOrder>& param) { return param.param.name; });

}  // namespace
