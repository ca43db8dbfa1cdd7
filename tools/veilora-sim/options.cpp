#include "options.h"

#include <string_view>

#include "commands.h"

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const auto value = [&](std::optional<std::string>& target) {
            if (index + 1 == argc) {
                throw UsageError(std::string(argument) + " needs a value");
            }
            target = argv[++index];
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--plugin") {
            value(options.plugin);
        } else if (argument == "--game-dir") {
            value(options.gameFolder);
        } else if (argument == "--documents") {
            value(options.documentsFolder);
        } else if (argument.starts_with("--")) {
            throw UsageError("unknown option " + std::string(argument));
        } else if (options.scenario) {
            throw UsageError("only one scenario can be played");
        } else {
            options.scenario = argument;
        }
    }
#ifdef _WIN32
    if (options.gameFolder || options.documentsFolder) {
        throw UsageError(
            "--game-dir and --documents are native only: on Windows the plug-in asks Windows, so "
            "the game folder is the folder of veilora-sim.exe and the documents folder is the "
            "user's");
    }
#endif
    return options;
}

std::string HelpText() {
    std::string text =
        "Usage: veilora-sim [--plugin FILE] [--game-dir DIR] [--documents DIR] [SCENARIO]\n"
        "\n"
        "Plays SCENARIO (a file, or - for the standard input) against the simulated game with\n"
        "the plug-in loaded into it. Without a scenario it plays a built-in scene: load, the two\n"
        "host messages, the health bar and the controls before, during and after an animation,\n"
        "a script's write dropped while hidden, then the log and the INI file.\n"
        "\n"
        "  --plugin FILE     the plug-in library (default: the one built beside veilora-sim)\n"
        "  --game-dir DIR    the game folder; the INI file is DIR/Data/SKSE/Plugins/Veilora.ini\n"
        "                    (default: a new temporary folder, named on the standard error)\n"
        "  --documents DIR   the documents folder; the log is in DIR/My Games/Skyrim/SKSE\n"
        "                    (default: Documents inside the game folder)\n"
        "  On Windows both folder options are refused: the game folder is the folder of\n"
        "  veilora-sim.exe and the documents folder the user's, as Windows reports them.\n"
        "\n"
        "A scenario has one command a line; # starts a comment; words are separated by blanks\n"
        "and a word in double quotes may hold blanks. Every scenario starts from the standard\n"
        "game. Exit status: 0 done, 1 bad command line, 2 faulty scenario line, 3 a managed value\n"
        "or a game heap block left unreleased at the end.\n"
        "\n"
        "Commands (* only before load):\n";
    for (const Command& command : AllCommands()) {
        std::string usage(command.name);
        if (!command.parameters.empty()) {
            usage.append(" ").append(command.parameters);
        }
        text.append(command.when == When::BeforeLoad ? "* " : "  ").append(usage).append("\n");
        text.append("      ").append(command.summary).append("\n");
    }
    return text;
}
