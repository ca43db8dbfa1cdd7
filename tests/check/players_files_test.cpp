// The check run on the player's own INI file, where the player's game has it: a copy of it left
// beside it by an earlier write, and the log of the last game in the documents folder. The check
// plays its start in folders of its own: every file of the player's keeps its bytes and its
// time, nothing is added beside them, and nothing of the check's is left in the temporary
// folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/ini_text.h"
#include "tests/support/test_environment.h"
#include "tools/veilora-sim/check/command.h"
#include "tools/veilora-sim/plugin_library.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

// Every entry below `folder`: its kind, its size and time, and the bytes of the small files
// (the others are the test program and its libraries, on Windows).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        if (!entry.is_regular_file()) {
            entries[name] = "folder";
            continue;
        }
        const auto time = entry.last_write_time().time_since_epoch().count();
        std::string seen =
            std::to_string(entry.file_size()) + " bytes, time " + std::to_string(time);
        if (entry.file_size() < 65536) {
            seen += ": " + test::ReadFile(entry.path());
        }
        entries[name] = seen;
    }
    return entries;
}

// The temporary folder of this process, for the scope of one object: a folder of the test's.
class OwnTemporaryFolder {
public:
    explicit OwnTemporaryFolder(fs::path folder) : folder(std::move(folder)) {
        fs::create_directories(this->folder);
        Point(this->folder.string().c_str());
    }
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;
    ~OwnTemporaryFolder() {
        Point(nullptr);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    bool Empty() const { return fs::is_empty(folder); }

private:
    static void Point(const char* path) {
#ifdef _WIN32
        ::SetEnvironmentVariableA("TMP", path);
        ::SetEnvironmentVariableA("TEMP", path);
#else
        if (path != nullptr) {
            ::setenv("TMPDIR", path, 1);
        } else {
            ::unsetenv("TMPDIR");
        }
#endif
    }

    fs::path folder;
};

TEST(CheckOfThePlayersFile, ChangesNothingOfThePlayers) {
    // On Windows the folder of the program and the user's documents, as the plug-in finds
    // them itself; natively folders that the simulated shell shows it.
    const test::TestEnvironment environment;
    // Lacks Tavrel:End, so that a start would write the file.
    auto sections = test::DefaultSections();
    sections[0].keys.pop_back();
    const std::string players = test::IniText(sections, true, "\n");
    environment.WriteIni(players);
    const fs::path copy = environment.IniPath().string() + ".backup";
    test::WriteFile(copy, players + "1 = RetiredWidget\n");
    fs::create_directories(environment.LogFolder());
    test::WriteFile(environment.LogPath(), "(01/01/2026 20:00:00) [PLUGIN] Version: 1.1.2\n");
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    for (const fs::path& file : {environment.IniPath(), copy, environment.LogPath()}) {
        fs::last_write_time(file, longAgo);
    }
    const auto game = Snapshot(environment.GameFolder());
    const auto documents = Snapshot(environment.DocumentsFolder());

    int status = -1;
    std::string report;
    {
        const OwnTemporaryFolder temporary(environment.GameFolder().string() + "-temporary");
        testing::internal::CaptureStdout();
        status = RunCheck({.file = environment.IniPath(), .pluginPath = DefaultPluginPath()});
        report = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(temporary.Empty());
    }

    EXPECT_EQ(status, checkFileHasProblems) << report;
    EXPECT_NE(report.find("Tavrel:End"), std::string::npos) << report;
    EXPECT_EQ(Snapshot(environment.GameFolder()), game);
    EXPECT_EQ(Snapshot(environment.DocumentsFolder()), documents);
}

}  // namespace
