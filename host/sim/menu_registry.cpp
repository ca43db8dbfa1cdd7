/*
 * Hands out the menu registry and finds a menu's movie by comparing name pointers with those
 * interned at construction.
 */
#include "host/sim/menu_registry.h"

#include "host/sim/fault.h"

namespace sim {

MenuRegistrySim::MenuRegistrySim(StringPool& strings)
    : hudMenuName(strings.Intern("HUD Menu")), journalMenuName(strings.Intern("Journal Menu")) {}

void MenuRegistrySim::Reset() {
    present = true;
    hudPresent = true;
    hud.Reset();
    journal.Reset();
}

void MenuRegistrySim::SetPresent(bool isPresent) {
    present = isPresent;
}

// Only changes what FindMovie answers: the movie object and its variables stay, so they are there
// again once it is present.
void MenuRegistrySim::SetHudMoviePresent(bool isPresent) {
    hudPresent = isPresent;
}

MenuRegistry* MenuRegistrySim::Registry() {
    return present ? this : nullptr;
}

HudMovie* MenuRegistrySim::FindMovie(const MenuRegistry* registry, const char* internedName) {
    if (registry != this) {
        Fault("MovieOf on something that is not the game's menu registry");
    }
    if (internedName == hudMenuName) {
        return hudPresent ? &hud : nullptr;
    }
    return internedName == journalMenuName ? &journal : nullptr;
}

}  // namespace sim
