// The library's only exports: the two functions the host calls while the game starts.
#include "core/handshake.h"

#ifdef _WIN32
#define VEILORA_EXPORT __declspec(dllexport)
#else
#define VEILORA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

VEILORA_EXPORT bool SKSEPlugin_Query(const HostInterface* host, PluginDescriptor* descriptor) {
    return Plugin::Query(host, descriptor);
}

VEILORA_EXPORT bool SKSEPlugin_Load(const HostInterface* host) {
    return Plugin::Load(host);
}
}
