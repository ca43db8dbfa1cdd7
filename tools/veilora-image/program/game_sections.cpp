// The game's sections, zero-filled when the program loads, for the image's library to lay the
// game out in: code, read-only data and writable data. Marked discardable, the linker puts them
// after every other section; place_game_sections then places and sizes them.
// VEILORA_KIND_SECTIONS, a run of VEILORA_KIND_SECTION("NAME"), adds a small section of each
// name, as the host tells the game's builds apart by them.
__asm__(
    ".section .gtext,\"bxD\"\n"
    "\t.space 1\n"
    "\t.section .grdata,\"brD\"\n"
    "\t.space 1\n"
    "\t.section .gdata,\"bwD\"\n"
    "\t.space 1\n"
#ifdef VEILORA_KIND_SECTIONS
#define VEILORA_KIND_SECTION(name) "\t.section " name ",\"dr\"\n\t.byte 0\n"
    VEILORA_KIND_SECTIONS
#endif
    "\t.text\n");
