// What the host's query handed over: the plug-in's handle and the two services it uses.
// Written by the entry points alone, on the host's loading thread, before any other code runs.
#pragma once

#include <cstdint>

#include "core/log.h"
#include "host/host_records.h"

namespace Plugin {

// The editor's refusal, and the verdict before any query: a line without text, which the log
// does not write.
inline constexpr LogEntry silentRefusal{"ERROR", ""};

struct HostServices {
    std::uint32_t handle = HostAPI::noHandle;
    MessagingService* messaging = nullptr;
    ScriptService* script = nullptr;
    // Query's verdict, which Load keeps to, as a host may call Load after a refused query: null
    // once Query accepted the host and both services; else the line its failed check logged.
    const LogEntry* refusal = &silentRefusal;
};

extern HostServices hostServices;

}  // namespace Plugin
