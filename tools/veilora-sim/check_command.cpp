/*
 * Plays one start of the game with the bytes of the player's file in the INI's place and reports
 * what came of it. The file is read before anything is created, so an unreadable one ends the
 * check with nothing to undo. Two guard objects then undo the changes on disk in reverse order:
 * the INI goes back first, then a folder made for this check is removed. An exception on the way
 * becomes a message and checkCannotRun.
 */
#include "check_command.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "check_report.h"
#include "check_start.h"
#include "folders.h"
#include "host/sim/shell.h"
#include "ini_scan.h"
#include "plugin_library.h"

namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    // A stream that failed to open or to write reports it here, so the start is not played with an
    // INI file that is absent or cut short.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Puts a copy of the player's file where the game reads its INI, for this start only: what
// was there before comes back afterwards (on Windows that is the program's own folder).
class IniInPlace {
public:
    // The parameter is moved from by the time the old file is read, hence this->place. That also
    // needs place to be declared ahead of before, since members are initialized in declaration
    // order.
    IniInPlace(fs::path place, const std::string& bytes)
        : place(std::move(place)), before(ReadFile(this->place)) {
        WriteFile(this->place, bytes);
    }
    IniInPlace(const IniInPlace&) = delete;
    IniInPlace& operator=(const IniInPlace&) = delete;
    ~IniInPlace() {
        std::error_code ignored;
        // A file that was not there is removed rather than left empty. The error code keeps a
        // failed removal from throwing out of the destructor.
        if (before) {
            std::ofstream(place, std::ios::binary | std::ios::trunc) << *before;
        } else {
            fs::remove(place, ignored);
        }
    }

private:
    fs::path place;
    // Empty when no file could be read at the place; a file of zero bytes is an empty string
    // instead and is written back as one.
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
// Sets made only when the game folder is created here, so a folder the options name is never
// removed. Without a documents folder in the options, Documents lies inside the game folder and
// goes away with a temporary one.
Folders NativeFolders(const Options& options, std::optional<fs::path>& made) {
    Folders folders;
    if (options.gameFolder) {
        folders.game = fs::absolute(*options.gameFolder);
    } else {
        folders.game = NewTemporaryGameFolder();
        made = folders.game;
    }
    folders.documents = options.documentsFolder ? fs::absolute(*options.documentsFolder)
                                                : folders.game / "Documents";
    fs::create_directories(folders.game);
    fs::create_directories(folders.documents);
    sim::Shell::Get().SetGameFolder(folders.game.string());
    sim::Shell::Get().SetDocumentsFolder(folders.documents.string());
    return folders;
}
#endif

}  // namespace

int RunCheck(const Options& options) {
    const fs::path file = *options.checkFile;
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) {
        std::cerr << "veilora-sim: cannot read " << file.string() << '\n';
        return checkCannotRun;
    }
    try {
        std::optional<fs::path> made;
#ifdef _WIN32
        const Folders folders = SystemFolders();
#else
        const Folders folders = NativeFolders(options, made);
#endif
        // On Windows made stays empty and this removes nothing.
        const ScratchFolder scratch(made);
        StartObservation seen;
        {
            // The inner block ends the copy's life before the report is written, while seen
            // outlives it. The report scans the bytes in memory, so a rewrite of the copy by the
            // plug-in does not change what is scanned.
            const IniInPlace copy(folders.IniPath(), *bytes);
            seen = PlayStart(options.plugin.value_or(DefaultPluginPath()), folders);
        }
        std::cout << "Checking " << file.filename().string()
                  << " as Veilora reads it when the game starts\n";
        const int problems = WriteCheckReport(std::cout, ScanIni(*bytes), seen);
        return problems == 0 ? checkFileValid : checkFileHasProblems;
    } catch (const std::exception& error) {
        std::cerr << "veilora-sim: " << error.what() << '\n';
        return checkCannotRun;
    }
}
