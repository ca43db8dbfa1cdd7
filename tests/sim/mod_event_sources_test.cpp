/*
 * Follows a mod event from the host to a sink. The test finds the messaging service, takes the
 * event source from it and adds a sink, and SendModEvent then calls the sink's handler, which
 * records its arguments for comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/host_records.h"
#include "host/mod_events.h"
#include "sim/game.h"
#include "sim/host.h"
#include "tests/support/test_environment.h"

namespace {

// A sink as the host sees one: a table pointer first, called through slot 1.
struct RecordingSink : BSTEventSink<SKSEModCallbackEvent> {
    struct Seen {
        const char* name;
        TESForm* sender;
        ModEventSource* source;
    };

    // Static because it is called through a plain function table, with the sink passed as self.
    // The downcast holds only for a RecordingSink. The name is stored as a pointer, not copied, so
    // that the test can compare addresses.
    static EventResult Handle(BSTEventSink* self, const SKSEModCallbackEvent* event,
                              ModEventSource* source) {
        static_cast<RecordingSink*>(self)->seen.push_back(
            {event->eventName.data, event->sender, source});
        return EventResult::Continue;
    }
    static void* Destroy(BSTEventSink*, std::uint32_t) { return nullptr; }
    // The order matters: Destroy fills slot 0 and Handle slot 1.
    static constexpr Table recordingTable{Destroy, Handle};

    RecordingSink() { table = &recordingTable; }

    std::vector<Seen> seen;
};

TEST(ModEventSource, CallsEachSinkThroughItsTableWithTheSourceItCameFrom) {
    test::TestEnvironment environment;
    sim::Game::Get().MarkRunning();
    sim::Host& host = sim::Host::Get();
    auto* messaging =
        static_cast<MessagingService*>(host.Interface()->FindService(HostAPI::messagingServiceID));
    ASSERT_NE(messaging, nullptr);
    auto* source = static_cast<ModEventSource*>(messaging->EventSource(HostAPI::modEventSourceID));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(messaging->EventSource(1), nullptr);

    RecordingSink sink;
    source->AddSink(&sink);
    EXPECT_EQ(host.SinkCount(), 1u);
    TESForm* thread3 = sim::Game::Get().ThreadForm(3);
    host.SendModEvent("PlayerAnimationStart", thread3);
    host.SendModEvent("PlayerAnimationEnding", nullptr, true);

    ASSERT_EQ(sink.seen.size(), 2u);
    // Compares addresses, not characters: the event must carry the interned name.
    EXPECT_EQ(sink.seen[0].name, StringCache::Ref("PlayerAnimationStart").data);
    EXPECT_EQ(sink.seen[0].sender, thread3);
    EXPECT_EQ(sink.seen[0].source, source);
    EXPECT_EQ(sink.seen[1].sender, nullptr);
    // The event sent with true as third argument still reaches the sink, but with another source
    // that is not null.
    EXPECT_NE(sink.seen[1].source, source);
    EXPECT_NE(sink.seen[1].source, nullptr);

    host.RemoveModEventSource();
    EXPECT_EQ(messaging->EventSource(HostAPI::modEventSourceID), nullptr);
}

}  // namespace
