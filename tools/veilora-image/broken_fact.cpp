#include "broken_fact.h"

#include <array>

namespace image {
namespace {

struct Named {
    std::string_view name;
    BrokenFact fact;
    std::string_view breaks;
};

constexpr std::array facts = {
    Named{"handlers-swapped", BrokenFact::HandlersSwapped,
          "the handlers at PlayerControls+0x180 and +0x188 trade places"},
    Named{"controls-class", BrokenFact::ControlsOfAnotherClass,
          "the player controls are of another class"},
    Named{"hud-menu-class", BrokenFact::HudMenuOfAnotherClass,
          "the HUD menu's instance is of the Journal menu's class"},
    Named{"holder-hud-menu", BrokenFact::HolderOtherHudMenu,
          "the UI string holder's \"HUD Menu\" is another pointer than the string cache's"},
    Named{"form-id", BrokenFact::FormOfAnotherID,
          "the form lookup answers the player's form for every id it finds"},
    Named{"heap-refuses-natives", BrokenFact::HeapRefusesNatives,
          "the game heap refuses every block the size of a native"},
    Named{"no-parameter-array", BrokenFact::NoParameterArray,
          "the native's constructor leaves no parameter array"},
    Named{"controls-at-top", BrokenFact::ControlsAtTop,
          "the player controls' pointer is 0xFFFFFFFFFFFFFF00"},
    Named{"hud-menu-unreadable", BrokenFact::HudMenuUnreadable,
          "the HUD menu's instance lies in a page that cannot be read"},
    Named{"menu-manager-unreadable", BrokenFact::MenuManagerUnreadable,
          "the menu manager lies in a page that cannot be read"},
    Named{"data-handler-unreadable", BrokenFact::DataHandlerUnreadable,
          "the data handler lies in a page that cannot be read"},
    Named{"file-list-loops", BrokenFact::FileListLoops,
          "the list of files loops back to its head before the framework's file"},
    Named{"handlers-swapped-hud-later", BrokenFact::HandlersSwappedHudLater,
          "the handlers at PlayerControls+0x180 and +0x188 trade places (the scenario opens the "
          "HUD after they are checked)"},
    Named{"hud-view-unreadable", BrokenFact::HudViewUnreadable,
          "the HUD menu's movie view lies in a page that cannot be read"},
};

BrokenFact broken = BrokenFact::None;

}  // namespace

std::string BrokenFactsHelp() {
    std::string help = "--break FACT lays out one fact of the game wrong:\n";
    for (const Named& named : facts) {
        help.append("  ").append(named.name).append(": ").append(named.breaks).append("\n");
    }
    return help;
}

bool Break(std::string_view name) {
    for (const Named& named : facts) {
        if (named.name == name) {
            broken = named.fact;
            return true;
        }
    }
    return false;
}

BrokenFact TheBrokenFact() {
    return broken;
}

}  // namespace image
