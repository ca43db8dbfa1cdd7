#include "events/tavrel_event_handler.h"

namespace Plugin::Tavrel {

namespace {

using Sink = BSTEventSink<SKSEModCallbackEvent>;

TavrelEventHandler* HandlerOf(Sink* sink) {
    return static_cast<TavrelEventHandler*>(sink);
}

}  // namespace

const Sink::Table TavrelEventHandler::sinkTable = {
    .Destroy = [](Sink* self, std::uint32_t flags) -> void* {
        TavrelEventHandler* handler = HandlerOf(self);
        if ((flags & 1) != 0) {
            delete handler;
        } else {
            handler->~TavrelEventHandler();
        }
        return handler;
    },
    .HandleEvent =
        [](Sink* self, const SKSEModCallbackEvent* event, ModEventSource* source) {
            return HandlerOf(self)->HandleEvent(event, source);
        },
};

TavrelEventHandler::TavrelEventHandler(Instance* owner) : Sink{&sinkTable}, owner(owner) {}

TavrelEventHandler::~TavrelEventHandler() {
    WaitUntilIdle();
}

EventResult TavrelEventHandler::HandleEvent(const SKSEModCallbackEvent*, ModEventSource*) {
    Guard use(*this);
    return EventResult::Continue;
}

}  // namespace Plugin::Tavrel
