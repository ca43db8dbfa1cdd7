// Finding the animation framework in the loaded game data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "host/game_data.h"

namespace Plugin::Tavrel {

inline constexpr const char* masterFile = "Tavrel.esm";

// Local form ids of the framework's thread forms; a thread's number is its position here.
inline constexpr std::array<std::uint32_t, 15> threadFormIDs = {
    0x061EEF, 0x062452, 0x06C62C, 0x06C62D, 0x06C62E, 0x06C62F, 0x06C630, 0x06C631,
    0x06C632, 0x06C633, 0x06C634, 0x06C635, 0x06C636, 0x06C637, 0x06C638,
};

// Thread form, by identity, to thread number; filled by Detect alone.
extern std::unordered_map<const TESForm*, std::uint8_t> threadMap;

// Fills the thread map and `version` (the first word of the master file's description when
// more text follows it, else empty). True when the framework is present.
bool Detect(std::string& version);

}  // namespace Plugin::Tavrel
