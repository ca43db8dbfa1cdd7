// The parts of the simulated script extender, one of each for the life of the process.
#pragma once

#include "host/sim/simulation_only.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "host/host_records.h"
#include "host/sim/messaging.h"
#include "host/sim/mod_event_sources.h"

namespace sim {

struct HostParts {
    HostInterface interface {};
    MessagingService messagingService{};
    ScriptService scriptService{};
    std::optional<std::uint32_t> handle;
    bool messagingPresent = true;
    bool scriptPresent = true;
    bool modEventSourcePresent = true;
    Messaging messaging;
    ModEventSources modEvents;
    std::vector<ScriptRegistrar> registrars;
};

// Starts out as the standard host.
HostParts& TheHostParts();

}  // namespace sim
