// The first fact of the game found not to be what the binding expects, and the first on the way
// to the menus. Once one is found, the plug-in's own scenes change nothing more in the game, and
// each object still answers through its own check; once a fact on the way to the menus is found
// wrong, no menu is reached through the menu table any more.
#pragma once

namespace game_1_5_97 {

// Records a fact about one object (the player controls, a handler, a form, the list of files), as
// a line of text formatted as printf does, unless one was recorded before: the first one found is
// the one told.
void RecordMismatch(const char* format, ...)
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Records a fact on the way to the menus (the menu table, the HUD menu, the UI string holder's
// "HUD Menu"): the first fact too when none was before, and the first of its kind in any case.
void RecordMenuMismatch(const char* format, ...)
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// True from the first record on, even while its text is being written.
bool Mismatched();
// True from the first RecordMenuMismatch on.
bool MenusMismatched();
// The first fact recorded, or null while none is; once one is recorded, waits for its text.
const char* MismatchText();
// The first fact on the way to the menus, or null while none is: the same text as
// MismatchText() when it was the first fact.
const char* MenuMismatchText();

}  // namespace game_1_5_97
