// The image's own implementations of the game's functions, each called through a jump at the
// game's offset, with the game's signature and calling convention.
#pragma once

#include <cstdint>
#include <span>

namespace image {

struct GameFunction {
    std::uint32_t offset;
    void (*function)();
};

std::span<const GameFunction> GameFunctions();

// Every game function of the image passes here first, naming itself: before the game runs it
// stops the process as the simulated game's table does.
void EnterGame(const char* function);

}  // namespace image
