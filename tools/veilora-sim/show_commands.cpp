// The `show` commands: what the game, the host and the plug-in's files hold now.
#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>

#include "commands.h"
#include "core/log.h"
#include "file_bytes.h"
#include "host/controls.h"
#include "sim/game.h"
#include "sim/host.h"
#include "text_format.h"

namespace {

namespace fs = std::filesystem;

// Without an argument the prefix is empty, which every path starts with, so all variables are
// printed. Nothing is sorted here: the order is the one in which the game returns them.
void Hud(Session& session, const Arguments& arguments) {
    const std::string prefix = arguments.Count() > 0 ? arguments.Text(0) : std::string();
    for (const auto& [path, value] : sim::Game::Get().Variables(prefix)) {
        session.out << path << " = " << FormatValue(value) << '\n';
    }
}

void Controls(Session& session, const Arguments&) {
    for (int index = 0; index < static_cast<int>(PlayerControlSet::handlerCount); ++index) {
        session.out << index << (sim::Game::Get().ControlEnabled(index) ? " on" : " off") << '\n';
    }
}

void Ini(Session& session, const Arguments&) {
    const std::optional<std::string> bytes = ReadFileBytes(session.folders.IniPath());
    if (!bytes) {
        session.out << "no ini file\n";
        return;
    }
    for (const std::string& line : SplitLines(*bytes)) {
        session.out << line << '\n';
    }
}

// An address printed as 0x and 16 upper-case hexadecimal digits differs from run to run.
std::string MaskAddresses(std::string line) {
    // Static, so the pattern is compiled once and not for every log line. It needs 16 digits: a
    // shorter number such as 0x00010203 stays as it is.
    static const std::regex address("0x[0-9A-F]{16}");
    return std::regex_replace(line, address, "0x<address>");
}

// Decides whether a log line is printed. With no categories given every line passes; otherwise its
// category must equal one of the arguments exactly, so `show log A B` prints the lines of A and
// those of B.
bool OfCategories(const std::string& line, const Arguments& arguments) {
    if (arguments.Count() == 0) {
        return true;
    }
    const std::optional<Plugin::LogLine::Parts> parts = Plugin::LogLine::Split(line);
    // A line that Split cannot take apart has no parts; the loop then never starts, and the line
    // is left out whenever categories are given.
    for (std::size_t index = 0; parts && index < arguments.Count(); ++index) {
        if (parts->category == arguments.Text(index)) {
            return true;
        }
    }
    return false;
}

// The time at the start of each line differs from run to run, and so do addresses.
void Log(Session& session, const Arguments& arguments) {
    const std::optional<std::string> bytes = ReadFileBytes(session.folders.LogPath());
    if (!bytes) {
        session.out << "no log file\n";
        return;
    }
    for (const std::string& line : SplitLines(*bytes)) {
        if (OfCategories(line, arguments)) {
            // The filter gets the line with its time still on; the time is cut off only for
            // printing.
            session.out << MaskAddresses(std::string(Plugin::LogLine::WithoutTime(line))) << '\n';
        }
    }
}

void LogFiles(Session& session, const Arguments&) {
    const fs::path folder = session.folders.LogFolder();
    if (!fs::is_directory(folder)) {
        session.out << "no log folder\n";
        return;
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives its entries in no specified order; sorting keeps the output the
    // same from run to run.
    std::ranges::sort(names);
    for (const std::string& name : names) {
        session.out << name << '\n';
    }
}

void Leaks(Session& session, const Arguments&) {
    session.out << "managed values: " << sim::Game::Get().LiveManagedValues() << '\n'
                << "heap blocks: " << sim::Game::Get().LiveHeapBlocks() << '\n';
}

void Listeners(Session& session, const Arguments&) {
    for (const sim::RegisteredListener& listener : sim::Host::Get().Listeners()) {
        session.out << "listener handle " << listener.handle << " sender "
                    << (listener.sender ? Quoted(*listener.sender) : "none") << '\n';
    }
}

void Plugin(Session& session, const Arguments&) {
    if (!session.identity) {
        session.out << "not loaded\n";
        return;
    }
    const ReportedIdentity& identity = *session.identity;
    char version[16];
    // The text is always 10 characters, 0x and 8 zero-padded digits, so it fits with its
    // terminator: 66051 gives 0x00010203.
    std::snprintf(version, sizeof version, "0x%08X", identity.version);
    session.out << "descriptor version: " << identity.descriptorVersion << '\n'
                << "name: " << (identity.name ? Quoted(*identity.name) : "none") << '\n'
                << "version: " << version << '\n';
}

void Echo(Session& session, const Arguments& arguments) {
    for (std::size_t index = 0; index < arguments.Count(); ++index) {
        // The blank goes before each word but the first, so none trails; without arguments only
        // the line end is printed.
        session.out << (index > 0 ? " " : "") << arguments.Text(index);
    }
    session.out << '\n';
}

constexpr auto any = When::AnyTime;

// The two numbers in each entry are the fewest and the most arguments. RunLine checks them before
// the call, so a function only has to test for arguments that are optional. A name may hold two
// words, and these do not count as arguments: `show hud a` has one.
const std::array showCommands = {
    Command{"echo", "[WORD...]", "prints the words, joined by blanks (a heading for the reader)",
            any, 0, 64, Echo},
    Command{"show hud", "[PREFIX]",
            "prints every HUD movie variable whose path starts with PREFIX, sorted: PATH = VALUE",
            any, 0, 1, Hud},
    Command{"show controls", "", "prints the 13 control handlers: N on|off", any, 0, 0, Controls},
    Command{"show ini", "", "prints the INI file's lines (or: no ini file)", any, 0, 0, Ini},
    Command{"show log", "[CATEGORY...]",
            "prints the log's lines (only those of the CATEGORYs, when given) without their time "
            "and with addresses as 0x<address> (or: no log file)",
            any, 0, 9, Log},
    Command{"show log-files", "",
            "prints the names of the files in the log folder, sorted (or: no log folder)", any, 0,
            0, LogFiles},
    Command{"show leaks", "",
            "prints the managed values not released and the heap blocks neither freed nor kept "
            "by the game",
            any, 0, 0, Leaks},
    Command{"show listeners", "", "prints the handle and sender of each registered listener", any,
            0, 0, Listeners},
    Command{"show plugin", "", "prints what the plug-in wrote into its descriptor", any, 0, 0,
            Plugin},
};

}  // namespace

std::span<const Command> ShowCommands() {
    // The span only points into the array, which lives until the program ends.
    return showCommands;
}
