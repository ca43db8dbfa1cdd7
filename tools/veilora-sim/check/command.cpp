#include "tools/veilora-sim/check/command.h"

#include <exception>
#include <iostream>
#include <optional>

#include "host/sim/shell.h"
#include "tools/veilora-sim/check/ini_scan.h"
#include "tools/veilora-sim/check/report.h"
#include "tools/veilora-sim/check/start.h"
#include "tools/veilora-sim/file_bytes.h"
#include "tools/veilora-sim/folders.h"
#include "tools/veilora-sim/plugin_library.h"

namespace {

namespace fs = std::filesystem;

// Puts a copy of the player's file where the game reads its INI, for this start only: what
// was there before comes back afterwards (on Windows that is the program's own folder).
class IniInPlace {
public:
    IniInPlace(fs::path place, const std::string& bytes)
        : place(std::move(place)), before(ReadFileBytes(this->place)) {
        WriteFileBytes(this->place, bytes);
    }
    IniInPlace(const IniInPlace&) = delete;
    IniInPlace& operator=(const IniInPlace&) = delete;
    ~IniInPlace() {
        try {
            if (before) {
                WriteFileBytes(place, *before);
            } else {
                fs::remove(place);
            }
        } catch (const std::exception&) {
            // Destructors must not throw: what cannot be put back stays as the check left it.
        }
    }

private:
    fs::path place;
    std::optional<std::string> before;
};

// The folder this check made for the game, removed at its end.
class ScratchFolder {
public:
    explicit ScratchFolder(std::optional<fs::path> path) : path(std::move(path)) {}
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        if (path) {
            std::error_code ignored;
            fs::remove_all(*path, ignored);
        }
    }

private:
    std::optional<fs::path> path;
};

#ifndef _WIN32
Folders NativeFolders(const CheckRequest& request, std::optional<fs::path>& made) {
    Folders folders;
    if (request.gameFolder) {
        folders.game = fs::absolute(*request.gameFolder);
    } else {
        folders.game = NewTemporaryGameFolder();
        made = folders.game;
    }
    folders.documents = request.documentsFolder ? fs::absolute(*request.documentsFolder)
                                                : folders.game / "Documents";
    fs::create_directories(folders.game);
    fs::create_directories(folders.documents);
    sim::Shell::Get().SetGameFolder(folders.game.string());
    sim::Shell::Get().SetDocumentsFolder(folders.documents.string());
    return folders;
}
#endif

}  // namespace

int RunCheck(const CheckRequest& request) {
    const fs::path& file = request.file;
    // On Linux a folder opens like a file and fails only once read; on Windows it does not
    // open. Either way the player is told what it is.
    std::error_code unknown;
    if (fs::is_directory(file, unknown)) {
        std::cerr << "veilora-sim: cannot check " << file.string()
                  << ": it is a folder; give the path of the INI file itself\n";
        return checkCannotRun;
    }
    try {
        const std::optional<std::string> bytes = ReadFileBytes(file);
        if (!bytes) {
            std::cerr << "veilora-sim: cannot read " << file.string() << '\n';
            return checkCannotRun;
        }
        std::optional<fs::path> made;
#ifdef _WIN32
        const Folders folders = SystemFolders();
#else
        const Folders folders = NativeFolders(request, made);
#endif
        const ScratchFolder scratch(made);
        StartObservation seen;
        {
            const IniInPlace copy(folders.IniPath(), *bytes);
            seen = PlayStart(request.pluginPath, folders);
        }
        std::cout << "Checking " << file.filename().string()
                  << " as Veilora reads it when the game starts\n";
        const IniScan scan = ScanIni(*bytes);
        if (scan.encoding != Plugin::Ini::Encoding::Bytes) {
            std::cout << "The file is UTF-16 text, "
                      << (scan.encoding == Plugin::Ini::Encoding::Utf16BigEndian ? "big" : "little")
                      << "-endian, with its byte-order mark: Veilora reads it as such and keeps "
                         "it so when it adds to it\n";
        }
        const int problems = WriteCheckReport(std::cout, scan, seen);
        return problems == 0 ? checkFileValid : checkFileHasProblems;
    } catch (const std::exception& error) {
        std::cerr << "veilora-sim: " << error.what() << '\n';
        return checkCannotRun;
    }
}
