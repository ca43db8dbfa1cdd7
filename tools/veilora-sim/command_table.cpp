// The scenario language.
//
// A scenario is a text file, one command a line; a line starting with # is a comment; words
// are separated by blanks; a word in double quotes may hold blanks (there are no escapes).
// Every scenario starts from the standard game and host. A faulty line stops the run with exit
// status 2 and a message naming the line. At the end, a managed value the plug-in never
// released stops the run with exit status 3.
//
// Shaping the game and the host, before `load`:
//   runtime HEX, skse HEX, editor, handle N|none, messaging N|none, script N|none,
//   refuse-listener, no-mod-events, file NAME [DESCRIPTION|none [not-loaded|light]],
//   remove-file NAME, no-file-table,
//   threads all|none|LIST (LIST like 0,2,5-9), same-form T U
// The game, at any time:
//   no-menus, no-hud-movie, no-hud-view, empty-menus, hud-movie, no-controls, control-set,
//   managed-numbers, var PATH VALUE (a number, true, false, a quoted text, or none to remove
//   it), control N on|off|missing
// Driving the plug-in, in the host's order (the game runs from load or no-plugin on; a message,
// event or ui call out of that order stops the run, saying what is out of order):
//   load, no-plugin, message TYPE [SENDER|none],
//   event NAME thread N|form HEX|none [other-source], ui FUNCTION MENU PATH [VALUE]
// Files:
//   ini LINE, ini-bytes HEX, remove-ini, copy-ini PATH, hold-log NAME,
//   documents-fail (native only)
// Showing:
//   show hud [PREFIX], show controls, show ini, show log, show log-files, show leaks,
//   show listeners, show plugin
//
// Numbers print in their shortest exact form, texts in double quotes. The help text (--help)
// gives each command's summary from the tables of the command files.
#include "commands.h"

const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands = [] {
        std::vector<Command> all;
        for (const auto group :
             {GameCommands(), PluginCommands(), FileCommands(), ShowCommands()}) {
            all.insert(all.end(), group.begin(), group.end());
        }
        return all;
    }();
    return commands;
}

const Command* FindCommand(std::span<const Word> words, std::size_t& nameWords) {
    if (words.empty() || words[0].quoted) {
        return nullptr;
    }
    const std::string twoWords =
        words.size() > 1 && !words[1].quoted ? words[0].text + " " + words[1].text : std::string();
    for (const Command& command : AllCommands()) {
        if (command.name == twoWords) {
            nameWords = 2;
            return &command;
        }
        if (command.name == words[0].text) {
            nameWords = 1;
            return &command;
        }
    }
    return nullptr;
}
