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

// Where the simulated game's refusal of calls made before it runs belongs: every game function
// of the image passes here first, naming itself.
void EnterGame(const char* function);

}  // namespace image
