// Receives the framework's mod events from the host's mod-event source, and hides the HUD when
// the player's animation starts and restores it when it ends.
#pragma once

#include <cstdint>

#include "core/reference.h"
#include "host/mod_events.h"
#include "host/platform.h"

namespace Plugin {

class Instance;

namespace Tavrel {

// What ends the game in which a scene plays, so that its end event never comes.
enum class GameChange { SavedGameLoading, NewGameStarting };

class TavrelEventHandler : public Reference, public BSTEventSink<SKSEModCallbackEvent> {
public:
    explicit TavrelEventHandler(Instance* owner);
    ~TavrelEventHandler() override;

    // Always gives Continue; a failure is logged, never thrown back into the host.
    EventResult HandleEvent(const SKSEModCallbackEvent* event, ModEventSource* source);
    // Restores as an end event would when hiding is in force; does nothing otherwise.
    void OnGameChange(GameChange change);

    Instance* const owner;
    // Held from the hiding check through the hiding or restoring, so that a start and an end
    // never interleave.
    platform::CriticalSection eventLock;

private:
    void Handle(const SKSEModCallbackEvent* event, ModEventSource* source);
    void OnStart(std::uint8_t thread, const char* eventName);
    void OnEnd(std::uint8_t thread, const char* eventName);

    static const BSTEventSink<SKSEModCallbackEvent>::Table sinkTable;
};

}  // namespace Tavrel
}  // namespace Plugin
