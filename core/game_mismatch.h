// When the running game is not what the binding expects, Veilora steps aside for the rest of
// the game: it hides and disables nothing more, and gives back only what it can.
#pragma once

namespace Plugin {

// True once a check of the running game has failed. The first caller, on whichever thread,
// writes the one ERROR line that names the fact.
bool GameDoesNotMatch();

}  // namespace Plugin
