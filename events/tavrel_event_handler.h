// Receives the framework's mod events from the host's mod-event source.
#pragma once

#include "core/reference.h"
#include "host/mod_events.h"
#include "host/platform.h"

namespace Plugin {

class Instance;

namespace Tavrel {

class TavrelEventHandler : public Reference, public BSTEventSink<SKSEModCallbackEvent> {
public:
    explicit TavrelEventHandler(Instance* owner);
    ~TavrelEventHandler() override;

    EventResult HandleEvent(const SKSEModCallbackEvent* event, ModEventSource* source);

    Instance* const owner;
    platform::CriticalSection eventLock;

private:
    static const BSTEventSink<SKSEModCallbackEvent>::Table sinkTable;
};

}  // namespace Tavrel
}  // namespace Plugin
