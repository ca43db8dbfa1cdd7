// A copy of the plug-in that prints a line on the standard output as it starts, as the plug-in
// does when Windows gives it no documents folder. When VEILORA_HELD_START names a file, it then
// makes that file in its current folder and waits there, so that a test can stop the program
// in the middle of a start.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "core/handshake.h"

#ifdef _WIN32
#define COPY_EXPORT __declspec(dllexport)
#else
#define COPY_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

COPY_EXPORT bool SKSEPlugin_Query(const HostInterface* host, PluginDescriptor* descriptor) {
    std::printf("a line of the plug-in's own on the standard output\n");
    if (const char* held = std::getenv("VEILORA_HELD_START")) {
        if (std::FILE* marker = std::fopen(held, "w")) {
            std::fclose(marker);
        }
        std::this_thread::sleep_for(std::chrono::seconds(60));
    }
    return Plugin::Query(host, descriptor);
}

COPY_EXPORT bool SKSEPlugin_Load(const HostInterface* host) {
    return Plugin::Load(host);
}
}
