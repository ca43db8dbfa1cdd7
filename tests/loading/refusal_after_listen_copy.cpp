// A broken copy of the plug-in: its Load fails after the real Load registered the listener, so
// the host, which unloads a plug-in that fails, would leave that listener pointing into unloaded
// code.
#include "core/handshake.h"

#ifdef _WIN32
#define COPY_EXPORT __declspec(dllexport)
#else
#define COPY_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

COPY_EXPORT bool SKSEPlugin_Query(const HostInterface* host, PluginDescriptor* descriptor) {
    return Plugin::Query(host, descriptor);
}

COPY_EXPORT bool SKSEPlugin_Load(const HostInterface* host) {
    Plugin::Load(host);
    return false;
}
}
