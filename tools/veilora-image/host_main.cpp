// The rest of the game's image: the library its small executable loads. It plays veilora-sim's
// scenario language in the image.
#include <iostream>

#include "image_entry.h"
#include "image_process.h"
#include "options.h"
#include "scenario_play.h"

extern "C" __declspec(dllexport) int VeiloraImageMain(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "veilora-image: " << error.what() << "\n(veilora-image --help tells more)\n";
        return exitBadCommandLine;
    }
    if (options.help) {
        std::cout << HelpText();
        return 0;
    }
    if (options.check) {
        std::cerr << "veilora-image: the check runs in veilora-sim\n";
        return exitBadCommandLine;
    }
    image::ImageProcess process;
    return PlayScenario(options, process);
}
