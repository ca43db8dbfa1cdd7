// Who the plug-in is, and how version numbers read.
#pragma once

#include <cstdint>
#include <string>

#include "host/game_1_5_97/constants.h"

namespace Plugin {

inline constexpr const char* pluginName = "Veilora";

// major × 2^21 + minor × 2^11 + patch
constexpr std::uint32_t PackVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t patch) {
    return (major << 21) | (minor << 11) | patch;
}

// The build's project version is the plug-in's version.
#define VEILORA_TEXT(value) #value
#define VEILORA_VERSION_TEXT(major, minor, patch) \
    VEILORA_TEXT(major) "." VEILORA_TEXT(minor) "." VEILORA_TEXT(patch)

struct Version {
    static constexpr std::uint32_t number =
        PackVersion(VEILORA_VERSION_MAJOR, VEILORA_VERSION_MINOR, VEILORA_VERSION_PATCH);
    static constexpr const char* text =
        VEILORA_VERSION_TEXT(VEILORA_VERSION_MAJOR, VEILORA_VERSION_MINOR, VEILORA_VERSION_PATCH);
};

// The runtime the game binding is written for: 1.5.97.0.
inline constexpr std::uint32_t requiredRuntimeVersion = game_1_5_97::runtimeVersion;

// A host or game version number in the host's packing, as "major.minor.build.sub".
std::string HostVersionText(std::uint32_t version);

}  // namespace Plugin
