// The rest of the game's image: the library its small executable loads. It plays veilora-sim's
// scenario language in the image.
#include <algorithm>
#include <iostream>
#include <string_view>

#include "broken_fact.h"

#include "image_entry.h"
#include "image_process.h"
#include "options.h"
#include "scenario_play.h"

namespace {

// Takes `--break FACT` off the command line, which the scenario player does not know.
bool TakeBrokenFact(int& argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        if (std::string_view(argv[index]) != "--break") {
            continue;
        }
        if (index + 1 >= argc || !image::Break(argv[index + 1])) {
            std::cerr << "veilora-image: --break takes one of these facts\n"
                      << image::BrokenFactsHelp();
            return false;
        }
        std::copy(argv + index + 2, argv + argc, argv + index);
        argc -= 2;
        argv[argc] = nullptr;
        return true;
    }
    return true;
}

}  // namespace

extern "C" __declspec(dllexport) int VeiloraImageMain(int argc, char** argv) {
    if (!TakeBrokenFact(argc, argv)) {
        return exitBadCommandLine;
    }
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "veilora-image: " << error.what() << "\n(veilora-image --help tells more)\n";
        return exitBadCommandLine;
    }
    if (options.help) {
        std::cout << HelpText() << image::BrokenFactsHelp();
        return 0;
    }
    if (options.check) {
        std::cerr << "veilora-image: the check runs in veilora-sim\n";
        return exitBadCommandLine;
    }
    image::ImageProcess process;
    return PlayScenario(options, process);
}
