// One fact of the game that the image can lay out wrong, as a game of another build would hold
// it, so that a test sees the binding catch it: `veilora-image --break FACT`.
#pragma once

#include <string>
#include <string_view>

namespace image {

enum class BrokenFact {
    None,
    HandlersSwapped,          // the sprint and ready-weapon handlers trade places
    ControlsOfAnotherClass,   // the player controls are an object of another class
    HudMenuOfAnotherClass,    // the HUD menu's instance is the Journal menu's class
    HolderOtherHudMenu,       // the UI string holder's "HUD Menu" is not the string cache's
    FormOfAnotherID,          // the form lookup answers a form of another id
    HeapRefusesNatives,       // the game heap refuses any block the size of a native
    NoParameterArray,         // the native's constructor leaves no parameter array
    ControlsAtTop,            // the player controls' pointer lies at the top of the address space
    HudMenuUnreadable,        // the HUD menu's instance lies in a page that cannot be read
    MenuManagerUnreadable,    // the menu manager lies in a page that cannot be read
    DataHandlerUnreadable,    // the data handler lies in a page that cannot be read
    FileListLoops,            // the list of files loops back to its head before the framework's
    HandlersSwappedHudLater,  // the handlers traded, the HUD opening only after the check
    HudViewUnreadable,        // the HUD menu's movie view lies in a page that cannot be read
};

// The names `--break` takes, with what each breaks, for the help text.
std::string BrokenFactsHelp();
// Sets the fact the image breaks; false for a name it does not know.
bool Break(std::string_view name);
BrokenFact TheBrokenFact();

}  // namespace image
