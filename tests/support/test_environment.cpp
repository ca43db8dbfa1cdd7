/*
 * Gives each test a simulated game and host in their starting state and a clean pair of folders,
 * then reads back what the plug-in left there. The constructor settles the two folders first, and
 * every INI and log path is derived from them through sim::PluginFiles. A log query reads the
 * whole file anew, splits it into lines, strips their times and may drop the leading ones, so it
 * shows the file as it is at that moment.
 */
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <atomic>
#include <fstream>
#include <sstream>

#include "core/log.h"
#include "host/platform.h"
#include "sim/game.h"
#include "sim/host.h"
#include "sim/plugin_files.h"
#include "sim/shell.h"

namespace test {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
fs::path NewTemporaryFolder(const char* role) {
    // Keeps folders of one process apart: in process 4711 the first environment gets
    // veilora-test-4711-0-game and veilora-test-4711-1-documents.
    static std::atomic<unsigned> counter{0};
    // Test programs run side by side: the process id keeps their folders apart.
    const fs::path folder =
        fs::temp_directory_path() / ("veilora-test-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(counter++) + "-" + role);
    // Process ids are reused, so a folder of this name may be left from a run that ended early.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}
#endif

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // The files are read in binary, so the \r of a Windows line end survives getline:
        // "a\r\n\r\nb\r\n" gives "a", "" and "b", with no empty line after the last end.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TestEnvironment::TestEnvironment() {
    sim::Game::Get().Reset();
    sim::Host::Get().Reset();
#ifdef _WIN32
    char path[platform::maxPath];
    platform::GetMainExecutablePath(path, platform::maxPath);
    gameFolder = fs::path(path).parent_path();
    platform::GetFolderPath(platform::documentsFolder | platform::createFolderFlag, path);
    documentsFolder = fs::path(path);
    // Best effort: a log the plug-in holds open cannot go, and every test program starts
    // without one anyway.
    std::error_code ignored;
    fs::remove(IniPath(), ignored);
    fs::remove_all(sim::PluginFiles::LogRoot(documentsFolder), ignored);
#else
    gameFolder = NewTemporaryFolder("game");
    documentsFolder = NewTemporaryFolder("documents");
    ownsFolders = true;
    sim::Shell::Get().SetGameFolder(gameFolder.string());
    sim::Shell::Get().SetDocumentsFolder(documentsFolder.string());
    sim::Shell::Get().FailDocumentsLookup(false);
#endif
}

TestEnvironment::~TestEnvironment() {
    std::error_code ignored;
    // Only folders made by the constructor go whole; the others hold more than the plug-in's
    // files. The error_code overloads keep a failed removal from throwing out of the destructor.
    if (ownsFolders) {
        fs::remove_all(gameFolder, ignored);
        fs::remove_all(documentsFolder, ignored);
    } else {
        fs::remove(IniPath(), ignored);
        fs::remove_all(sim::PluginFiles::LogRoot(documentsFolder), ignored);
    }
}

fs::path TestEnvironment::IniPath() const {
    return sim::PluginFiles::Ini(gameFolder);
}

fs::path TestEnvironment::LogFolder() const {
    return sim::PluginFiles::LogFolder(documentsFolder);
}

fs::path TestEnvironment::LogPath() const {
    return sim::PluginFiles::Log(documentsFolder);
}

void TestEnvironment::WriteIni(const std::string& content) const {
    fs::create_directories(IniPath().parent_path());
    WriteFile(IniPath(), content);
}

std::string TestEnvironment::ReadIni() const {
    return ReadFile(IniPath());
}

std::vector<std::string> TestEnvironment::LogLines() const {
    return SplitLines(ReadFile(LogPath()));
}

std::vector<std::string> TestEnvironment::LogMessages() const {
    std::vector<std::string> messages;
    for (const std::string& line : LogLines()) {
        messages.emplace_back(Plugin::LogLine::WithoutTime(line));
    }
    return messages;
}

std::vector<std::string> TestEnvironment::LogMessagesFrom(std::size_t first) const {
    std::vector<std::string> messages = LogMessages();
    // With 5 messages, 3 leaves the last two, 5 leaves none, and 8 skips the erase, whose range
    // would run past the end.
    if (first <= messages.size()) {
        messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(first));
    }
    return messages;
}

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    // A missing or empty file inserts nothing and only sets content's failbit, so str() is still
    // an empty string.
    content << file.rdbuf();
    return content.str();
}

}  // namespace test
