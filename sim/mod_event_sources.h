// The host's mod-event source and the sinks attached to it.
#pragma once

#include "sim/simulation_only.h"

#include <cstddef>
#include <mutex>
#include <vector>

#include "host/mod_events.h"

namespace sim {

class ModEventSources {
public:
    ModEventSource* HostSource() { return &hostSource; }
    // A source no sink is attached to.
    ModEventSource* OtherSource() { return &otherSource; }
    // Only the host's source takes sinks; any other is a fault.
    void AddSink(ModEventSource* source, BSTEventSink<SKSEModCallbackEvent>* sink);
    // Calls every sink's HandleEvent through its table with the host's source, or with
    // `fromOtherSource` with a source the sinks were not attached to. Thread-safe.
    void Send(const char* internedName, TESForm* sender, bool fromOtherSource);
    // Calls every sink's HandleEvent through its table with this event and `source`.
    void Deliver(const SKSEModCallbackEvent& event, ModEventSource* source);
    std::size_t SinkCount() const;
    void Reset();

private:
    ModEventSource hostSource;
    ModEventSource otherSource;
    mutable std::mutex mutex;
    std::vector<BSTEventSink<SKSEModCallbackEvent>*> sinks;
};

}  // namespace sim
