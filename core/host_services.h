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
    // Query's verdict, which Load keeps to, as a host may call Load after a refused query: null
    // once Query accepted the host and both services; else the message its failed check logged,
    // empty for the editor and before any query.
    const char* refusal = "";
};

extern HostServices hostServices;

}  // namespace Plugin
