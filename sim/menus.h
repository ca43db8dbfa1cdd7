// The game's menus, as its menu registry finds them: the "HUD Menu" and the "Journal Menu" have
// a movie, no other menu does.
#pragma once

#include "sim/simulation_only.h"

#include <atomic>

#include "host/menus.h"
#include "sim/hud_movie.h"
#include "sim/string_pool.h"

namespace sim {

class Menus : public MenuRegistry {
public:
    // How the "HUD Menu" stands in the registry: open with its movie, closed (no instance of the
    // menu), or open without a movie. Only the first has a movie to find.
    enum class HudShape { WithMovie, Closed, WithoutMovie };

    explicit Menus(StringPool& strings);

    // The registry and both movies present.
    void Reset();
    void SetPresent(bool present);
    // False: the HUD menu is closed.
    void SetHudMoviePresent(bool present);
    void SetHudShape(HudShape shape);
    // With true the registry holds no menu at all.
    void SetEmpty(bool empty);

    // Null while the game has no registry.
    MenuRegistry* Registry();
    // The menu's movie, matched by the interned pointer of its name (an equal text at another
    // address is another menu, which has no movie); the HUD movie only while it is present.
    HudMovie* FindMovie(const MenuRegistry* registry, const char* internedName);
    // Null for anything that is not one of the two movies. Inline: every movie operation of the
    // plug-in passes through it, and the game's own natives pay nothing like it.
    HudMovie* MovieAt(const MovieView* view) {
        if (view == &hud) {
            return &hud;
        }
        return view == &journal ? &journal : nullptr;
    }
    bool Present() const { return present; }
    HudShape HudMenuShape() const { return hudShape; }
    bool Empty() const { return empty; }
    const char* HudMenuName() const { return hudMenuName; }
    const char* JournalMenuName() const { return journalMenuName; }
    HudMovie& Hud() { return hud; }
    const HudMovie& Hud() const { return hud; }
    HudMovie& Journal() { return journal; }

private:
    const char* const hudMenuName;
    const char* const journalMenuName;
    HudMovie hud;
    // Another menu's movie, whose variables scripts may change whatever the HUD's state.
    HudMovie journal;
    std::atomic<bool> present{true};
    std::atomic<HudShape> hudShape{HudShape::WithMovie};
    std::atomic<bool> empty{false};
};

}  // namespace sim
