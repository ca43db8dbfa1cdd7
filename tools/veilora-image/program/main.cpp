// The game's executable, as the tests lay it out: its version resource and the game's sections
// (game_sections.cpp), which reach past the game's highest offset. It holds nothing else of its
// own: it loads the rest of the image from a library beside it and hands it the command line.
#include <windows.h>

#include <cstdio>
#include <cstring>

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
