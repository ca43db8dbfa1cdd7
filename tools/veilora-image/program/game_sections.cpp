// The game's sections, zero-filled when the program loads, for the image's library to lay the
// game out in: code, read-only data and writable data. Marked discardable, the linker puts them
// after every other section; place_game_sections then places and sizes them.
// VEILORA_KIND_SECTION adds a small section of that name, as the host tells the game's builds
// apart by one.
__asm__(
    ".section .gtext,\"bxD\"\n"
    "\t.space 1\n"
    "\t.section .grdata,\"brD\"\n"
    "\t.space 1\n"
    "\t.section .gdata,\"bwD\"\n"
    "\t.space 1\n"
#ifdef VEILORA_KIND_SECTION
    "\t.section " VEILORA_KIND_SECTION
    ",\"dr\"\n"
    "\t.byte 0\n"
#endif
    "\t.text\n");
