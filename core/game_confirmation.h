// A start says what it confirmed: once every object of the game Veilora uses has passed its
// check, one line says so, so that a player's log proves the binding in their game.
#pragma once

namespace Plugin {

// Writes the line the first time the game's objects are all confirmed (GameObjectsConfirmed),
// once per game; afterwards one load. Called wherever a check may have just passed.
void TellWhenGameConfirmed();

}  // namespace Plugin
