// A start says what it confirmed: once every object of the game Veilora uses has passed its
// check, one line says so, so that a player's log proves the binding in their game.
#pragma once

#include <atomic>

namespace Plugin {

// Set once the line is written.
extern std::atomic<bool> gameConfirmedTold;

// Writes the line unless it was written already.
void TellIfGameNowConfirmed();

// Writes the line the first time the game's objects are all confirmed (GameObjectsConfirmed),
// once per game; afterwards one load, inline: every script call that reaches a menu asks it.
inline void TellWhenGameConfirmed() {
    if (!gameConfirmedTold.load(std::memory_order_relaxed)) {
        TellIfGameNowConfirmed();
    }
}

}  // namespace Plugin
