/*
 * Resolves a menu name to one of two movies held as members, under switches that hide the
 * registry, the HUD movie or all menus. FindMovie compares addresses, so the name passed in must
 * come from the StringPool given to the constructor.
 */
#include "sim/menus.h"

#include "sim/fault.h"

namespace sim {

Menus::Menus(StringPool& strings)
    : hudMenuName(strings.Intern("HUD Menu")), journalMenuName(strings.Intern("Journal Menu")) {}

void Menus::Reset() {
    present = true;
    hudShape = HudShape::WithMovie;
    empty = false;
    hud.Reset();
    journal.Reset();
}

void Menus::SetPresent(bool isPresent) {
    present = isPresent;
}

void Menus::SetHudMoviePresent(bool isPresent) {
    hudShape = isPresent ? HudShape::WithMovie : HudShape::Closed;
}

void Menus::SetHudShape(HudShape shape) {
    hudShape = shape;
}

void Menus::SetEmpty(bool isEmpty) {
    empty = isEmpty;
}

MenuRegistry* Menus::Registry() {
    return present ? this : nullptr;
}

HudMovie* Menus::FindMovie(const MenuRegistry* registry, const char* internedName) {
    if (registry != this) {
        Fault("MovieOf on something that is not the game's menu registry");
    }
    // Tested before the names, so it hides the journal's movie too, which `hudShape` does not
    // affect.
    if (empty) {
        return nullptr;
    }
    if (internedName == hudMenuName) {
        return hudShape == HudShape::WithMovie ? &hud : nullptr;
    }
    return internedName == journalMenuName ? &journal : nullptr;
}

}  // namespace sim
