/*
 * Unpacks a host version number into dotted text.
 */
#include "core/identity.h"

namespace Plugin {

std::string HostVersionText(std::uint32_t version) {
    return std::to_string(version >> 24) + "." + std::to_string((version >> 16) & 0xFF) + "." +
           std::to_string((version >> 4) & 0xFFF) + "." + std::to_string(version & 0xF);
}

}  // namespace Plugin
