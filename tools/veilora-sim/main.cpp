// veilora-sim: the game process, simulated. It loads the plug-in through its two entry points,
// as the script extender does, and plays a scenario against it.
#include <iostream>

#include "check/command.h"
#include "game_process.h"
#include "options.h"
#include "plugin_library.h"
#include "scenario_play.h"

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "veilora-sim: " << error.what() << "\n(veilora-sim --help tells more)\n";
        return error.inCheck ? checkCannotRun : exitBadCommandLine;
    }
    if (options.help) {
        std::cout << HelpText();
        return 0;
    }
    if (options.check) {
        return RunCheck({
            .file = *options.checkFile,
            .pluginPath = options.plugin.value_or(DefaultPluginPath()),
        });
    }

    SimulatedProcess process;
    return PlayScenario(options, process);
}
