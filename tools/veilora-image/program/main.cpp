// The game's executable, as the tests lay it out: its version resource and one writable,
// executable section that reaches past the game's highest offset. It holds nothing else of its
// own, so its code and data stay below the game's lowest offset: it loads the rest of the image
// from a library beside it and hands it the command line.
#include <windows.h>

#include <cstdio>
#include <cstring>

// Zero-filled when the program loads; the library lays the game out in it.
__asm__(
    ".section .image,\"bwx\"\n"
    "\t.p2align 12\n"
    "imageSection:\n"
    "\t.space " VEILORA_IMAGE_SIZE
    "\n"
    "\t.text\n");

int main(int argc, char** argv) {
    const char* host = "veilora-image-host.dll";
    if (argc > 2 && std::strcmp(argv[1], "--host") == 0) {
        host = argv[2];
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    HMODULE library = LoadLibraryA(host);
    using Entry = int (*)(int, char**);
    const auto entry = library != nullptr ? reinterpret_cast<Entry>(reinterpret_cast<void*>(
                                                GetProcAddress(library, "VeiloraImageMain")))
                                          : nullptr;
    if (entry == nullptr) {
        std::fprintf(stderr, "veilora-image: cannot load %s (error %lu)\n", host, GetLastError());
        return 1;
    }
    return entry(argc, argv);
}
