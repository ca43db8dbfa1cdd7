/*
 * Feeds host messages to an Instance built directly, without Query or Load, and checks that
 * detection of the framework runs once, after both start-up messages have come. SetUp does the
 * query's part by filling Plugin::hostServices, and the tests then vary the messages, their
 * senders and the game's files. Results are read from the log lines added since construction and
 * from the number of event sinks at the simulated host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/host_services.h"
#include "core/instance.h"
#include "core/log.h"
#include "sim/game.h"
#include "sim/host.h"
#include "tests/support/log_text.h"
#include "tests/support/test_environment.h"

namespace {

using Messages = std::vector<std::string>;

// An instance built against the simulated host, as a successful load leaves it, in the game
// that runs when the host's start-up messages come.
class InstanceMessages : public testing::Test {
protected:
    // The order matters: the services and the log are in place before the instance is built, and
    // the lines are counted after it, so that NewMessages leaves out what construction wrote.
    void SetUp() override {
        HostInterface* host = sim::Host::Get().Interface();
        Plugin::hostServices.handle = host->AssignedHandle();
        Plugin::hostServices.messaging =
            static_cast<MessagingService*>(host->FindService(HostAPI::messagingServiceID));
        Plugin::OpenLog();
        instance = std::make_unique<Plugin::Instance>();
        logged = environment.LogMessages().size();
        sim::Game::Get().MarkRunning();
    }

    // The message lives on the stack and is valid only during the call.
    void Send(std::uint32_t type, const char* sender = "SKSE") {
        HostMessage message{sender, type, 0, nullptr};
        instance->OnMessage(&message);
    }

    // Log lines written since the instance was built.
    Messages NewMessages() const { return environment.LogMessagesFrom(logged); }

    // Declared before the instance, so it is destroyed after it.
    test::TestEnvironment environment;
    std::unique_ptr<Plugin::Instance> instance;
    std::size_t logged = 0;
};

using test::Logged;
using test::logLines;

// What one successful detection writes, in this order. The first 15 is the number of thread forms
// found; with nine forms, a test below expects 9 and 15.
const Messages detected = {
    Logged(logLines.tavrelDetected, "1.63"),
    Logged(logLines.threadsDetected, 15ul, 15ul),
    Logged(logLines.eventHandlersAdded),
};

// Sends the data message twice first: a repeat must not stand in for the missing input message.
// The tests further down send the pair the other way round.
TEST_F(InstanceMessages, DetectsOnceBothStartupMessagesArrivedInEitherOrder) {
    Send(HostAPI::messageDataLoaded);
    Send(HostAPI::messageDataLoaded);
    EXPECT_TRUE(NewMessages().empty());
    Send(HostAPI::messageInputLoaded);
    EXPECT_EQ(NewMessages(), detected);
    EXPECT_EQ(sim::Host::Get().SinkCount(), 1u);

    // Nothing after detection runs it again.
    Send(HostAPI::messageInputLoaded);
    Send(HostAPI::messageDataLoaded);
    EXPECT_EQ(NewMessages(), detected);
    EXPECT_EQ(sim::Host::Get().SinkCount(), 1u);
}

// The sender must match exactly: a trailing space, lower case or a null sender each disqualify the
// message. The last Send is genuine, and would complete the pair and start detection if one of the
// data messages before it had been accepted.
TEST_F(InstanceMessages, IgnoresOtherSendersTypesAndMissingSenders) {
    Send(HostAPI::messageInputLoaded, "SKSE ");
    Send(HostAPI::messageDataLoaded, "skse");
    Send(HostAPI::messageDataLoaded, nullptr);
    Send(7);
    instance->OnMessage(nullptr);
    Send(HostAPI::messageInputLoaded);
    EXPECT_TRUE(NewMessages().empty());
    EXPECT_EQ(instance->messages, 1);
}

TEST_F(InstanceMessages, MissingFrameworkDisablesThePluginForGood) {
    sim::Game::Get().RemoveFile("Tavrel.esm");
    Send(HostAPI::messageInputLoaded);
    Send(HostAPI::messageDataLoaded);
    EXPECT_EQ(NewMessages(), Messages{Logged(logLines.tavrelNotDetected)});
    EXPECT_EQ(sim::Host::Get().SinkCount(), 0u);

    // The file comes back and both messages are sent again, yet the log stays at one line: the
    // failed detection is final for this instance.
    sim::Game::Get().AddFile("Tavrel.esm", "1.63 Animation framework");
    Send(HostAPI::messageInputLoaded);
    Send(HostAPI::messageDataLoaded);
    EXPECT_EQ(NewMessages().size(), 1u);
    EXPECT_EQ(sim::Host::Get().SinkCount(), 0u);
}

// The file's description carries no version number here, which changes the first line but stops
// nothing. Nine thread forms give "9" against the same 15, and the sink is still added.
TEST_F(InstanceMessages, UnverifiedVersionStillActivates) {
    sim::Game::Get().AddFile("Tavrel.esm", "Tavrel");
    sim::Game::Get().SetThreadForms({0, 1, 2, 3, 4, 5, 6, 7, 8});
    Send(HostAPI::messageInputLoaded);
    Send(HostAPI::messageDataLoaded);
    EXPECT_EQ(NewMessages(), (Messages{Logged(logLines.tavrelVersionUnverified),
                                       Logged(logLines.threadsDetected, 9ul, 15ul),
                                       Logged(logLines.eventHandlersAdded)}));
    EXPECT_EQ(sim::Host::Get().SinkCount(), 1u);
}

}  // namespace
