// The first fact of the game found not to be what the binding expects. Once one is found, the
// binding changes nothing more in the game but through the objects that passed their checks
// before, so that what the plug-in changed through them can still be given back.
#pragma once

namespace game_1_5_97 {

// Records the fact, as a line of text formatted as printf does, unless one was recorded before:
// the first one found is the one told.
void RecordMismatch(const char* format, ...)
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// True from the first RecordMismatch on, even while its text is being written.
bool Mismatched();
// The recorded fact, or null while none is; once one is recorded, waits for its text.
const char* MismatchText();

}  // namespace game_1_5_97
