// When the running game is not what the binding expects, Veilora steps aside for the rest of
// the game: it hides and disables nothing more, and gives back only what it can. Scripts' UI
// calls go on through each object that passes its own check, and reach no menu once a fact on
// the way to the menus failed.
#pragma once

namespace Plugin {

// True once a check of the running game has failed. The first caller, on whichever thread,
// writes the one ERROR line that names the fact and says what scripts still get; a fact on the
// way to the menus found after another one has a line of its own, from the next caller.
bool GameDoesNotMatch();

}  // namespace Plugin
