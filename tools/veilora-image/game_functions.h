// The image's own implementations of the game's functions, each called through a jump at the
// game's offset, with the game's signature and calling convention.
#pragma once

#include <cstdint>
#include <span>

#include "sim/game.h"

namespace image {

struct GameFunction {
    std::uint32_t offset = 0;
    void (*function)() = nullptr;
};

// Every function of the game the image writes a jump for, as the game holds it.
std::span<const GameFunction> GameFunctions();

// The game's function at `offset` as GameFunctions() holds it, for a broken fact that stands in
// for it and calls it.
void (*SoundFunctionAt(std::uint32_t offset))();
template <class Function>
Function* SoundFunction(std::uint32_t offset) {
    return reinterpret_cast<Function*>(SoundFunctionAt(offset));
}

// Every game function of the image passes here first, naming itself: before the game runs it
// stops the process as the simulated game's table does. Inline: a native test reads the image's
// table of classes, whose slots call it, without the rest of the image.
inline void EnterGame(const char* function) {
    sim::Game::Get().RequireRunning(function);
}

}  // namespace image
