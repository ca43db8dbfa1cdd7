// The player's control handlers.
#pragma once

#include <cstdint>

struct ControlHandler {
    std::uint32_t enabled;  // 0 disables the control, 1 enables it
};

struct PlayerControlSet {
    static constexpr std::uint32_t handlerCount = 13;

    static PlayerControlSet* GetSingleton();       // may be null
    ControlHandler* Handler(std::uint32_t index);  // index 0 to 12; may be null
};
