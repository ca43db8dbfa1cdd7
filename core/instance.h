// The running plug-in: its configuration, HUD manager and event handler, and the host's
// start-up messages after which it looks for the animation framework.
#pragma once

#include <cstdint>
#include <memory>

#include "host/host_records.h"
#include "host/mod_events.h"

namespace Plugin {

class Config;
class HUD;
namespace Tavrel {
class TavrelEventHandler;
}

class Instance {
public:
    // Creates the members; one that cannot be created stays null.
    Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance();

    // Detects the framework once input and data are loaded; afterwards a saved game loading or
    // a new game starting ends a scene that is still hiding.
    void OnMessage(const HostMessage* message);

    // Bit 1: input loaded arrived; bit 2: data loaded arrived.
    std::uint8_t messages = 0;
    std::unique_ptr<Config> config;
    ModEventSource* modEventSource = nullptr;
    std::unique_ptr<Tavrel::TavrelEventHandler> eventHandler;
    std::unique_ptr<HUD> hud;

private:
    void OnGameChange(std::uint32_t messageType);
};

// The published instance, set by a successful load and kept until the process ends.
extern Instance* instance;

}  // namespace Plugin
