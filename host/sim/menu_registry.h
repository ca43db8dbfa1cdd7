// The game's menu registry; the one menu with a movie is the "HUD Menu".
#pragma once

#include <atomic>

#include "host/menus.h"
#include "host/sim/hud_movie.h"
#include "host/sim/string_pool.h"

namespace sim {

class MenuRegistrySim : public MenuRegistry {
public:
    explicit MenuRegistrySim(StringPool& strings);

    // The registry and the HUD movie present.
    void Reset();
    void SetPresent(bool present);
    void SetHudMoviePresent(bool present);

    // Null while the game has no registry.
    MenuRegistry* Registry();
    // The HUD movie when `internedName` is the interned pointer of "HUD Menu" (an equal text at
    // another address is another menu, which has no movie) and the movie is present.
    HudMovie* FindMovie(const MenuRegistry* registry, const char* internedName);
    HudMovie& Hud() { return hud; }

private:
    const char* const hudMenuName;
    HudMovie hud;
    std::atomic<bool> present{true};
    std::atomic<bool> hudPresent{true};
};

}  // namespace sim
