// The game's sections, zero-filled when the program loads, for the image's library to lay the
// game out in: code, read-only data and writable data. image.ld places and sizes them.
// VEILORA_KIND_SECTION adds a small section of that name, as the host tells the game's builds
// apart by one.
__asm__(
    ".section .gtext,\"bx\"\n"
    "\t.space 1\n"
    "\t.section .grdata,\"br\"\n"
    "\t.space 1\n"
    "\t.section .gdata,\"bw\"\n"
    "\t.space 1\n"
#ifdef VEILORA_KIND_SECTION
    "\t.section " VEILORA_KIND_SECTION
    ",\"dr\"\n"
    "\t.byte 0\n"
#endif
    "\t.text\n");
