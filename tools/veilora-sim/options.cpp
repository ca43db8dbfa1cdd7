/*
 * Turns the command line into an Options value, or throws a UsageError that records whether
 * `check` was asked for, and builds the help text. ParseOptions goes over the arguments twice:
 * AsksForCheck first looks ahead for the mode, then the main loop sorts options from plain words
 * with the mode already known. Both passes must agree on which options swallow the next argument.
 * HelpText joins fixed text with two phrases held to the log's catalogue and with the list from
 * AllCommands, so those parts follow the code they describe.
 */
#include "options.h"

#include <string_view>

#include "commands.h"
#include "core/log_catalogue.h"

namespace {

// Must name the same options that ParseOptions reads through its `value` lambda. With one missing
// here, AsksForCheck would take that option's value for the first plain word: in `--plugin check
// scene.txt` the word `check` is a file name, and the first plain word is scene.txt.
bool TakesValue(std::string_view option) {
    return option == "--plugin" || option == "--game-dir" || option == "--documents";
}

// Whether the first word that is not an option or its value is `check`.
bool AsksForCheck(int argc, char** argv) {
    // Reports nothing wrong itself. After a trailing `--plugin` the extra step only moves the
    // index past argc and ends the loop, and an unknown `--` option is passed over; ParseOptions
    // meets both again and throws for them.
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (TakesValue(argument)) {
            ++index;
        } else if (!argument.starts_with("--") && argument != "-h") {
            // The first plain word decides, whatever follows it, so `scene.txt check` is not a
            // check. A lone `-` counts as a plain word too, since it does not start with two
            // dashes.
            return argument == "check";
        }
    }
    return false;
}

// The words by which the help names the plug-in's option lines. Each is held to its line of the
// log's catalogue, so that a reworded line stops the build here instead of leaving the help to
// name lines the log no longer writes.
constexpr std::string_view notFoundWords = "not found";
constexpr std::string_view invalidValueWords = "invalid value";
static_assert(std::string_view(Plugin::logLines.optionNotFound.format).find(notFoundWords) !=
                  std::string_view::npos,
              "tools/veilora-sim/options.cpp: notFoundWords are no longer words of "
              "logLines.optionNotFound (core/log_catalogue.h): write there the words its line "
              "says now");
static_assert(std::string_view(Plugin::logLines.optionInvalid.format).find(invalidValueWords) !=
                  std::string_view::npos,
              "tools/veilora-sim/options.cpp: invalidValueWords are no longer words of "
              "logLines.optionInvalid (core/log_catalogue.h): write there the words its line "
              "says now");

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options options;
    // Found before the loop because an error at the very first argument must already carry the
    // right mode: main picks the exit status from UsageError's inCheck. `--bogus check` thus fails
    // as a check, although the bad option comes before the word.
    options.check = AsksForCheck(argc, argv);
    // Always throws, so the code after a call of it can rely on the condition it rejected being
    // false.
    const auto fail = [&](const std::string& message) { throw UsageError(message, options.check); };
    bool checkWordSeen = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // Steps the loop's own index, held by reference, so that the value is not read again as an
        // argument. Whatever comes next is taken, even with dashes: `--plugin --help` names a
        // library called --help and asks for no help. An option given twice keeps its last value.
        const auto value = [&](std::optional<std::string>& target) {
            if (index + 1 == argc) {
                fail(std::string(argument) + " needs a value");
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
            // Only a double dash makes an unknown option. A lone `-` goes on to the branches for
            // plain words, where it can become the scenario that means the standard input.
            fail("unknown option " + std::string(argument));
        } else if (options.check && !checkWordSeen) {
            // AsksForCheck has established that the first plain word is `check`, so it is consumed
            // here without being compared again. Only that one is: in `check check` the second is
            // the FILE.
            checkWordSeen = true;
        } else if (options.check && options.checkFile) {
            fail("check takes one FILE");
        } else if (options.check) {
            options.checkFile = argument;
        } else if (options.scenario) {
            fail("only one scenario can be played");
        } else {
            options.scenario = argument;
        }
    }
    // Waits until the loop is over, since FILE and --help may stand anywhere. Help needs no FILE,
    // so `check --help` passes.
    if (options.check && !options.checkFile && !options.help) {
        fail("check needs the INI FILE to check");
    }
    // Also tested after the loop, so that the folder options are refused on either side of the
    // word `check`.
    if (options.check && (options.gameFolder || options.documentsFolder)) {
        fail(
            "check plays its start in folders of its own, which it removes at its end, so that "
            "no file of a game is touched: it takes no --game-dir or --documents");
    }
#ifdef _WIN32
    // A check with these options has failed above with its own message, so this one is for
    // scenarios.
    if (options.gameFolder || options.documentsFolder) {
        fail(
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
        "       veilora-sim [--plugin FILE] check FILE\n"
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
        "check FILE starts the plug-in once in the simulated game with a copy of FILE as its INI\n"
        "file, in a game folder and a documents folder of its own that it removes at its end\n"
        "(FILE is only read, and no other file is made, changed or removed; so check takes no\n"
        "folder options), plays one scene, and prints what a player needs to know about FILE: a\n"
        "line \"Checking NAME ...\" (and one saying so when FILE is UTF-16), then five blocks,\n"
        "each headed by a line starting with ==:\n"
        "  == What Veilora logs about the file: its lines about the file itself (a NUL byte\n"
        "     at line N, after which it reads nothing), then every \"";
    // Spliced in from the constants the static_asserts above hold to the catalogue; typing the
    // words into the literal would lose that tie.
    text.append(notFoundWords).append("\" and\n     \"").append(invalidValueWords);
    text +=
        "\" line of the plug-in's log, as \"line N: MESSAGE\" (N: the\n"
        "     section's line for a key not found, the key's line for an invalid value or for a\n"
        "     key after the NUL byte; \"no line:\" when the section is missing), then indented\n"
        "     lines: what is missing, or the value, what it accepts and what likely made it\n"
        "     invalid (an inline comment, quotes)\n"
        "  == Sections and keys Veilora does not read: \"line N: [NAME] ...\" or\n"
        "     \"line N: SECTION:KEY ...\" for names it does not know, ending in \"did you mean\n"
        "     NAME?\" for a near known name, for a key written again further down, and for\n"
        "     lines it passes over: a header without its \"]\" and the keys after it\n"
        "  == Custom elements: \"line N: Custom:K = \"PATH\" is used\", with an indented line\n"
        "     when an inline comment or quotes are part of PATH, or why K is not used\n"
        "  == During a scene: the start and end events taken, then \"hidden (SECTION:KEY):\n"
        "     PATH\" in the order of the element table and then the custom elements, \"not\n"
        "     hidden (Custom:K): ...\" for an element the simulated movie lacks, and\n"
        "     \"disabled (Controls:KEY): control N\", one a line\n"
        "  == Result: \"the file is complete and valid\", or the number of problems and whether\n"
        "     Veilora rewrites the file at the next start\n"
        "Exit status of check: 0 the file is complete and valid, 1 it has problems, 2 FILE cannot\n"
        "be read, the plug-in cannot be loaded, or the command line is wrong. On Windows, FILE is\n"
        "a path of Windows (under wine, Z: is the root folder /).\n"
        "\n"
        "Commands (* only before load):\n";
    // A command added to the table shows up in the help with no change here. `message`, for
    // instance, gives a line with its name and `TYPE [SENDER|none]`, then its summary on a line
    // indented by six blanks.
    for (const Command& command : AllCommands()) {
        std::string usage(command.name);
        if (!command.parameters.empty()) {
            usage.append(" ").append(command.parameters);
        }
        // Both prefixes are two characters wide, which keeps the names in one column with or
        // without the star.
        text.append(command.when == When::BeforeLoad ? "* " : "  ").append(usage).append("\n");
        text.append("      ").append(command.summary).append("\n");
    }
    return text;
}
