// One fact of the game that the image can lay out wrong, as a game of another build would hold
// it, so that a test sees the binding catch it: `veilora-image --break FACT`. One more is laid out
// as another mod leaves a right game, so that a test sees the binding take it.
#pragma once

#include <string>
#include <string_view>

namespace image {

enum class BrokenFact {
    None,
    HandlersSwapped,         // the sprint and ready-weapon handlers trade places
    ControlsOfAnotherClass,  // the player controls are an object of another class
    HudMenuOfAnotherClass,   // the HUD menu's instance is the Journal menu's class
    HolderOtherHudMenu,      // the UI string holder's "HUD Menu" is not the string cache's
    FormOfAnotherID,         // the form lookup answers a form of another id
    HeapRefusesNatives,      // the game heap refuses any block the size of a native
    NoParameterArray,        // the native's constructor leaves no parameter array
    // Not wrong: a mod's hook gives the sprint handler a copy of its table on the heap, the
    // locator pointer copied with it, as a right game may hold it.
    HookedHandlerTable,
};

// The names `--break` takes, with what each breaks, for the help text.
std::string BrokenFactsHelp();
// Sets the fact the image breaks; false for a name it does not know.
bool Break(std::string_view name);
BrokenFact TheBrokenFact();

}  // namespace image
