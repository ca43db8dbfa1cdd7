// One fact of the game that the image can lay out wrong, as a game of another build would hold
// it, so that a test sees the binding catch it: `veilora-image --break FACT`; one more is laid out
// as another mod leaves a right game, so that a test sees the binding take it. Each fact is one
// row of broken_fact.cpp: it changes the layout after every settle, or stands in for one of the
// game's functions, or both. tests/image/CMakeLists.txt reads the rows' names from there and
// plays tests/image/broken_game/scene.scn through each against NAME.out.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game_functions.h"

namespace image {

class Image;

struct BrokenFact {
    std::string_view name;    // what --break takes
    std::string_view breaks;  // for the help text
    // Lays the fact out wrong over the sound layout, after every settle.
    void (*settled)(Image& image) = nullptr;
    // The game's function at its offset, in place of the sound one.
    GameFunction function{};
};

std::span<const BrokenFact> BrokenFacts();
// The names `--break` takes, with what each breaks, for the help text.
std::string BrokenFactsHelp();
// Sets the fact the image breaks; false for a name it does not know.
bool Break(std::string_view name);
// The fact the image breaks, or null.
const BrokenFact* TheBrokenFact();

}  // namespace image
