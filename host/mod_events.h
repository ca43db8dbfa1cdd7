// Mod events: the host's event source and the sink interface it delivers through.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/game_data.h"
#include "host/string_cache.h"

template <class Event>
struct BSTEventSource;

struct SKSEModCallbackEvent {
    StringCache::Ref eventName;
    StringCache::Ref stringArgument;  // not read by the plug-in
    float numberArgument;             // not read by the plug-in
    TESForm* sender;                  // may be null
};

using ModEventSource = BSTEventSource<SKSEModCallbackEvent>;

enum class EventResult : std::uint32_t { Continue = 0, Stop = 1 };

// The host calls a sink through its table of virtual operations, laid out as the host's
// compiler lays out a class with a virtual destructor: slot 0 is the destructor, slot 1 the
// callback. The table is written out by hand because other compilers give a virtual
// destructor two slots, which would move the callback.
template <class Event>
struct BSTEventSink {
    struct Table {
        // Destroys the whole object; frees it too when bit 0 of `flags` is set.
        void* (*Destroy)(BSTEventSink* self, std::uint32_t flags);
        EventResult (*HandleEvent)(BSTEventSink* self, const Event* event,
                                   BSTEventSource<Event>* source);
    };

    const Table* table;
};

static_assert(offsetof(BSTEventSink<SKSEModCallbackEvent>::Table, HandleEvent) == sizeof(void*),
              "the callback is the slot after the destructor");

template <>
struct BSTEventSource<SKSEModCallbackEvent> {
    // From now on the source delivers every mod event to the sink.
    void AddSink(BSTEventSink<SKSEModCallbackEvent>* sink);
};
