// What the host's query handed over: the plug-in's handle and the two services it uses.
// Written by the entry points alone, on the host's loading thread, before any other code runs.
#pragma once

#include <cstdint>

#include "host/host_records.h"

namespace Plugin {

struct HostServices {
    std::uint32_t handle = HostAPI::noHandle;
    MessagingService* messaging = nullptr;
    ScriptService* script = nullptr;
};

extern HostServices hostServices;

}  // namespace Plugin
