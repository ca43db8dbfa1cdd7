// The host's query and load calls, behind the library's two exports.
#pragma once

#include "host/host_records.h"

namespace Plugin {

// Identifies the plug-in, opens the log and checks the host and the game.
bool Query(const HostInterface* host, PluginDescriptor* descriptor);
// Builds the instance and registers the listener and the script registrar.
bool Load(const HostInterface* host);

}  // namespace Plugin
