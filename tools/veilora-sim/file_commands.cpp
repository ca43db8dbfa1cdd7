// Commands on the files the plug-in reads and writes: its INI file and its log folder.
#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "commands.h"
#include "file_bytes.h"
#include "sim/shell.h"

namespace {

namespace fs = std::filesystem;

// The text goes in as given, without any check that it is a sensible setting, so a script can also
// write faulty lines. Repeated `ini` commands build the file from top to bottom.
void IniLine(Session& session, const Arguments& arguments) {
    AppendFileBytes(session.folders.IniPath(), arguments.Text(0) + "\r\n");
}

// All digits are decoded before anything is written, so a faulty argument leaves the INI file as
// it was. For example, `ini-bytes 410D0A` appends the bytes 65, 13 and 10, in that order.
void IniBytes(Session& session, const Arguments& arguments) {
    const std::string& hex = arguments.Text(0);
    std::string bytes;
    // The condition needs two digits left, so an odd last digit is never read past the end.
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        unsigned byte = 0;
        const auto [end, error] = std::from_chars(hex.data() + at, hex.data() + at + 2, byte, 16);
        // A pair such as "4G" parses without an error but ends after one digit; comparing `end`
        // catches it.
        if (error != std::errc() || end != hex.data() + at + 2) {
            break;
        }
        bytes.push_back(static_cast<char>(byte));
    }
    // One test covers bad digits and odd lengths: "41F" yields one byte, and 1 * 2 is not 3. Empty
    // text would pass that test, hence its own.
    if (hex.empty() || bytes.size() * 2 != hex.size()) {
        throw std::invalid_argument("expected pairs of hexadecimal digits, got " + hex);
    }
    AppendFileBytes(session.folders.IniPath(), bytes);
}

// Removing a file that does not exist is no error here, so the command may precede any `ini`.
void RemoveIni(Session& session, const Arguments&) {
    fs::remove(session.folders.IniPath());
}

// Byte for byte: the copy is what the plug-in wrote, line ends included.
void CopyIni(Session& session, const Arguments& arguments) {
    const std::optional<std::string> bytes = ReadFileBytes(session.folders.IniPath());
    if (!bytes) {
        throw std::runtime_error("there is no INI file to copy");
    }
    WriteFileBytes(fs::path(arguments.Text(0)), *bytes);
}

// The folder is made first because opening a file does not create its folders. The session owns
// the held file, which keeps it open after this command returns.
void HoldLog(Session& session, const Arguments& arguments) {
    const fs::path folder = session.folders.LogFolder();
    fs::create_directories(folder);
    session.heldFiles.emplace_back(folder / arguments.Text(0));
}

void DocumentsFail(Session&, const Arguments&) {
#ifdef _WIN32
    throw std::invalid_argument("documents-fail is native only: Windows finds the documents");
#else
    sim::Shell::Get().FailDocumentsLookup(true);
#endif
}

constexpr auto any = When::AnyTime;

// The two numbers bound the argument count; the functions above read their arguments by position
// without counting them.
const std::array fileCommands = {
    Command{"ini", "LINE",
            "appends LINE and CR LF to the INI file, creating its folders (\"\" is an empty line)",
            any, 1, 1, IniLine},
    Command{"ini-bytes", "HEX", "appends raw bytes to the INI file (pairs of hex digits)", any, 1,
            1, IniBytes},
    Command{"remove-ini", "", "removes the INI file", any, 0, 0, RemoveIni},
    Command{"copy-ini", "PATH",
            "copies the INI file byte for byte to PATH, a path of this system (on Windows under "
            "wine, Z: is the root folder)",
            any, 1, 1, CopyIni},
    Command{"hold-log", "NAME",
            "holds NAME in the log folder open for writing, as another process would, until the "
            "end",
            any, 1, 1, HoldLog},
    Command{"documents-fail", "", "the documents folder lookup fails (native only)", any, 0, 0,
            DocumentsFail},
};

}  // namespace

std::span<const Command> FileCommands() {
    return fileCommands;
}
