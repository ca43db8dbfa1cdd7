/*
 * Keeps the sinks attached to the host's source and calls them with events, in the order they were
 * added. Sinks are held as bare pointers, so each must stay alive until it is cleared and no
 * delivery is still using it.
 */
#include "sim/mod_event_sources.h"

#include "sim/fault.h"

namespace sim {

void ModEventSources::AddSink(ModEventSource* source, BSTEventSink<SKSEModCallbackEvent>* sink) {
    if (source != &hostSource) {
        Fault("AddSink on something that is not the host's mod-event source");
    }
    if (sink == nullptr || sink->table == nullptr || sink->table->HandleEvent == nullptr) {
        Fault("AddSink with a sink that has no HandleEvent");
    }
    const std::lock_guard lock(mutex);
    sinks.push_back(sink);
}

void ModEventSources::Send(const char* internedName, TESForm* sender, bool fromOtherSource) {
    SKSEModCallbackEvent event{};
    event.eventName.data = internedName;
    event.sender = sender;
    Deliver(event, fromOtherSource ? &otherSource : &hostSource);
}

void ModEventSources::Deliver(const SKSEModCallbackEvent& event, ModEventSource* source) {
    std::vector<BSTEventSink<SKSEModCallbackEvent>*> receivers;
    {
        const std::lock_guard lock(mutex);
        // Handlers run from a copy with the mutex free, so one may call AddSink or Reset without a
        // deadlock. A sink added meanwhile waits for the next event, and one cleared meanwhile is
        // still called.
        receivers = sinks;
    }
    for (BSTEventSink<SKSEModCallbackEvent>* sink : receivers) {
        sink->table->HandleEvent(sink, &event, source);
    }
}

std::size_t ModEventSources::SinkCount() const {
    const std::lock_guard lock(mutex);
    return sinks.size();
}

void ModEventSources::Reset() {
    const std::lock_guard lock(mutex);
    sinks.clear();
}

}  // namespace sim
