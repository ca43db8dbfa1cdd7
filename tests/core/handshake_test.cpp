/*
 * Runs the plug-in's Query and Load through a simulated host and checks what each start leaves
 * behind: log lines, Plugin::instance, listeners and registrars. The fixture's Start hands both
 * entry points to the host and notes whether Load ran and whether the plug-in was unloaded. The
 * parameterised cases first take something away from the host and then expect the refusal, while
 * the later tests call Query or Load directly where the order of checks matters.
 * Plugin::hostServices, Plugin::instance and the simulated host are shared by the whole process,
 * so the fixture clears the services before a test and destroys the instance after it.
 */
#include "core/handshake.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/host_services.h"
#include "core/instance.h"
#include "sim/host.h"
#include "tests/support/log_text.h"
#include "tests/support/test_environment.h"

namespace {

using Messages = std::vector<std::string>;
using test::Logged;
using test::logLines;

// The host's version line, for the simulated host's version.
const std::string hostVersionLine = Logged(logLines.hostVersion, "2.0.17.0");

// The log without the configuration's own lines, which other suites check.
Messages HandshakeMessages(const test::TestEnvironment& environment) {
    Messages kept;
    for (const std::string& message : environment.LogMessages()) {
        // Searching backwards from position 0 can match only at the very start, so a message that
        // merely mentions [CONFIG] further on is kept.
        if (message.rfind("[CONFIG]", 0) != 0) {
            kept.push_back(message);
        }
    }
    return kept;
}

// Each start is a fresh process for the plug-in: no instance, no services.
class Handshake : public testing::Test {
protected:
    // Query keeps the handle in this global, so values from an earlier test could pass for an
    // accepted query in a test that calls Load alone.
    void SetUp() override { Plugin::hostServices = {}; }
    void TearDown() override {
        // Takes over the raw pointer and sets the global to null before the instance is destroyed
        // at the end of the scope. A second call finds null and does nothing, which lets a test
        // call TearDown itself ahead of the framework.
        std::unique_ptr<Plugin::Instance> discarded(std::exchange(Plugin::instance, nullptr));
    }

    // Loaded as the host loads it: a refused plug-in is unloaded, once the host found that it
    // left nothing registered.
    bool Start() {
        // The third callback only ever sets the flag, so after a second Start in one test
        // `unloaded` may still be true from the first.
        const sim::PluginStart start =
            sim::Host::Get().LoadPlugin({Plugin::Query, Plugin::Load, [this] { unloaded = true; }});
        // The host goes on to Load only when the query was accepted, so an accepted query stands
        // for Load having run.
        loadRan = start.queried;
        return start.loaded;
    }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so the log's
    // folder outlives the instance.
    test::TestEnvironment environment;
    bool loadRan = false;
    bool unloaded = false;
};

// `shape` changes the host before the start. `loadRuns` tells where the refusal falls: false for
// one made in Query, true for one made in Load. `error` is the line that must end the log.
struct RefusalCase {
    const char* name;
    std::function<void(sim::Host&)> shape;
    bool loadRuns;
    Plugin::LogEntry error;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.name;
}

// Each case gets a fixture of its own, with the flags, services and environment new.
class Refusal : public Handshake, public testing::WithParamInterface<RefusalCase> {};

// Covers both kinds of refusal. One made in Query is followed by a Load called by hand, to show
// that the refusal was remembered and not just reported once.
TEST_P(Refusal, IsLoggedAndLeavesNoInstance) {
    GetParam().shape(sim::Host::Get());
    EXPECT_FALSE(Start());
    EXPECT_EQ(loadRan, GetParam().loadRuns);
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(Plugin::instance, nullptr);
    const Messages messages = HandshakeMessages(environment);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), Logged(GetParam().error));
    if (GetParam().loadRuns) {
        // Load writes the host's version before it can refuse, so here that line comes first and
        // the error last. A refusal in Query happens earlier and leaves the error as the only
        // line.
        EXPECT_EQ(messages.front(), hostVersionLine);
    } else {
        EXPECT_EQ(messages.size(), 1u);
    }
    EXPECT_EQ(sim::Host::Get().ListenerCount(), 0u);
    if (GetParam().loadRuns) {
        return;
    }

    // A host that loads all the same gets the refusal again and nothing of it is used: no
    // instance, no listener, no registrar.
    EXPECT_FALSE(Plugin::Load(sim::Host::Get().Interface()));
    EXPECT_EQ(Plugin::instance, nullptr);
    // Three lines in order: the error from the query, then the version line and the same error
    // again from the Load called by hand.
    EXPECT_EQ(HandshakeMessages(environment),
              (Messages{Logged(GetParam().error), hostVersionLine, Logged(GetParam().error)}));
    EXPECT_EQ(sim::Host::Get().ListenerCount(), 0u);
    EXPECT_EQ(sim::Host::Get().RegistrarCount(), 0u);
}

// The first seven cases are refused in Query, the last two in Load. The service versions sit just
// under the accepted ones: messaging 1 and script 0 are refused here, while 2 and 1 pass in the
// successful start below. The closing lambda names each test after its case; the test framework
// needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    testing::Values(
        RefusalCase{"NoHandle", [](sim::Host& host) { host.SetHandle(std::nullopt); }, false,
                    logLines.noPluginHandle},
        RefusalCase{"OlderRuntime", [](sim::Host& host) { host.SetRuntimeVersion(0x01050500); },
                    false, logLines.gameVersionIncompatible},
        RefusalCase{"NewerRuntime", [](sim::Host& host) { host.SetRuntimeVersion(0x01060530); },
                    false, logLines.gameVersionIncompatible},
        RefusalCase{"NoMessaging", [](sim::Host& host) { host.SetMessagingVersion(std::nullopt); },
                    false, logLines.noMessagingService},
        RefusalCase{"MessagingVersionOne", [](sim::Host& host) { host.SetMessagingVersion(1); },
                    false, logLines.messagingServiceTooOld},
        RefusalCase{"NoScript", [](sim::Host& host) { host.SetScriptVersion(std::nullopt); }, false,
                    logLines.noScriptService},
        RefusalCase{"ScriptVersionZero", [](sim::Host& host) { host.SetScriptVersion(0); }, false,
                    logLines.scriptServiceTooOld},
        RefusalCase{"NoModEvents", [](sim::Host& host) { host.RemoveModEventSource(); }, true,
                    logLines.noModEventSource},
        RefusalCase{"ListenerRefused", [](sim::Host& host) { host.RefuseListener(); }, true,
                    logLines.listenerRefused}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return param.param.name; });

// Uses the lowest service versions that pass, so that raising a minimum by mistake fails here. The
// handle 7 is set to be recognised again in the log.
TEST_F(Handshake, SuccessfulStartReportsTheInstanceAndRegistersTheListener) {
    sim::Host::Get().SetMessagingVersion(2);
    sim::Host::Get().SetScriptVersion(1);
    sim::Host::Get().SetHandle(7);
    ASSERT_TRUE(Start());
    ASSERT_NE(Plugin::instance, nullptr);
    EXPECT_FALSE(unloaded);
    EXPECT_EQ(sim::Host::Get().ListenerCount(), 1u);

    const Messages messages = HandshakeMessages(environment);
    // Stops the test on any other count, since the lines below index up to 4.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0], hostVersionLine);
    // The expected line holds the address of the live instance, turned into an integer of the type
    // the log entry's format takes.
    EXPECT_EQ(messages[1], Logged(logLines.instanceCreated,
                                  static_cast<unsigned long long>(
                                      reinterpret_cast<std::uintptr_t>(Plugin::instance))));
    EXPECT_EQ(messages[2], Logged(logLines.pluginHandle, 7ul));
    EXPECT_EQ(messages[3], Logged(logLines.pluginVersion, "1.1.2"));
    EXPECT_EQ(messages[4], Logged(logLines.listenerRegistered));
}

// Calls Query without the host's loading sequence. The descriptor starts zeroed, so the values
// checked can only come from Query.
TEST_F(Handshake, QueryFillsTheDescriptorAndKeepsTheHandle) {
    PluginDescriptor descriptor{};
    sim::Host::Get().SetHandle(42);
    ASSERT_TRUE(Plugin::Query(sim::Host::Get().Interface(), &descriptor));
    EXPECT_EQ(descriptor.descriptorVersion, 1u);
    EXPECT_STREQ(descriptor.name, "Veilora");
    EXPECT_EQ(descriptor.version, 0x00200802u);
    EXPECT_EQ(Plugin::hostServices.handle, 42u);
}

// Both reasons to refuse are present at once. Had the handle been checked first, its error would
// be in the log; the file exists but is empty, so the log was opened and the editor check came
// before any line. LogLines is used unfiltered, so a configuration line would fail the test too.
TEST_F(Handshake, EditorIsRefusedSilentlyBeforeTheHandleIsChecked) {
    sim::Host::Get().SetEditor(true);
    sim::Host::Get().SetHandle(std::nullopt);
    EXPECT_FALSE(Start());
    EXPECT_FALSE(loadRan);
    EXPECT_TRUE(unloaded);
    ASSERT_TRUE(std::filesystem::exists(environment.LogPath()));
    EXPECT_TRUE(environment.LogLines().empty());
}

// The editor's query is refused without a word, and so is a load that no query came before.
TEST_F(Handshake, LoadWithoutAnAcceptedQueryUsesNothingOfTheHost) {
    EXPECT_FALSE(Plugin::Load(sim::Host::Get().Interface()));
    sim::Host::Get().SetEditor(true);
    EXPECT_FALSE(Start());
    EXPECT_FALSE(Plugin::Load(sim::Host::Get().Interface()));
    EXPECT_EQ(Plugin::instance, nullptr);
    // Load is called by hand twice but one version line is expected: the log is opened by the
    // query inside Start, after the first of these calls.
    EXPECT_EQ(HandshakeMessages(environment), Messages{hostVersionLine});
    EXPECT_EQ(sim::Host::Get().ListenerCount(), 0u);
    EXPECT_EQ(sim::Host::Get().RegistrarCount(), 0u);
}

// Null arguments are turned away before the log is opened, so not even its folder is made.
TEST_F(Handshake, MissingRecordsAreRefusedWithoutALog) {
    PluginDescriptor descriptor{};
    EXPECT_FALSE(Plugin::Query(nullptr, &descriptor));
    EXPECT_FALSE(Plugin::Query(sim::Host::Get().Interface(), nullptr));
    EXPECT_FALSE(Plugin::Load(nullptr));
    EXPECT_FALSE(std::filesystem::exists(environment.LogFolder()));
}

// Folders stand at the log's own name and at the names ending in 0 to 4, so no log file can be
// opened. An accepted and a refused start must still end as they do with a log.
TEST_F(Handshake, WithoutALogFileTheResultsStayTheSame) {
    std::filesystem::create_directories(environment.LogPath());
    for (int digit = 0; digit < 5; ++digit) {
        std::filesystem::create_directories(environment.LogPath().string() + std::to_string(digit));
    }
    EXPECT_TRUE(Start());
    // Ends the first start by hand so that the second begins without an instance. The host is
    // reset before the listener is refused, so that the reset cannot undo the refusal.
    TearDown();
    sim::Host::Get().Reset();
    sim::Host::Get().RefuseListener();
    EXPECT_FALSE(Start());
    EXPECT_EQ(Plugin::instance, nullptr);
}

}  // namespace
