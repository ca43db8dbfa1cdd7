// The check run on the player's own INI file, where the player's game has it and from the game's
// folder, as a player runs it: a copy of it left beside it by an earlier write, and the log of
// the last game in the documents folder. The check plays its start in folders of its own: every
// file of the player's keeps its bytes and its time, nothing is added beside them, and nothing
// of the check's is left in the temporary folder, whatever that folder's path; a path the
// plug-in could not read whole or spell is refused with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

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
        Point(this->folder.native().c_str());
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
    static void Point(const fs::path::value_type* path) {
#ifdef _WIN32
        ::SetEnvironmentVariableW(L"TMP", path);
        ::SetEnvironmentVariableW(L"TEMP", path);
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

// The process's current folder, for the scope of one object.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& folder) : previous(fs::current_path()) {
        fs::current_path(folder);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    ~CurrentFolder() { fs::current_path(previous); }

private:
    fs::path previous;
};

struct CheckRun {
    int status = -1;
    std::string report;
    std::string errors;
};

// The player's game, with a file that a start would write (it lacks Tavrel:End), the copy an
// earlier write left and the log of a game long ago, checked from the game's folder with the
// temporary folder at `temporary`, below the test's own. Every file of the player's must be as
// it was, and the temporary folder empty.
class PlayersGame : public testing::Test {
protected:
    PlayersGame() {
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
        game = Snapshot(environment.GameFolder());
        documents = Snapshot(environment.DocumentsFolder());
    }

    CheckRun Check(const fs::path& temporary, const std::string& pluginPath = DefaultPluginPath()) {
        CheckRun run;
        // The capture keeps its files in the temporary folder the process had.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bool leftNothing = false;
        {
            const OwnTemporaryFolder own(temporaryRoot / temporary);
            const CurrentFolder inGame(environment.GameFolder());
            run.status = RunCheck({.file = environment.IniPath(), .pluginPath = pluginPath});
            leftNothing = own.Empty();
        }
        run.report = testing::internal::GetCapturedStdout();
        run.errors = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(leftNothing) << temporary;
        EXPECT_EQ(Snapshot(environment.GameFolder()), game) << temporary;
        EXPECT_EQ(Snapshot(environment.DocumentsFolder()), documents) << temporary;
        return run;
    }

    // On Windows the folder of the program and the user's documents, as the plug-in finds
    // them itself; natively folders that the simulated shell shows it.
    const test::TestEnvironment environment;
    const fs::path temporaryRoot = environment.GameFolder().string() + "-temporary";
    std::map<std::string, std::string> game;
    std::map<std::string, std::string> documents;
};

// A check that went as it should with a temporary folder of a short plain path.
void ExpectTheFilesReport(const CheckRun& run) {
    EXPECT_EQ(run.status, checkFileHasProblems) << run.errors;
    EXPECT_NE(run.report.find("Tavrel:End' not found"), std::string::npos) << run.report;
    EXPECT_NE(run.report.find("Veilora rewrites the file at the next start"), std::string::npos)
        << run.report;
}

// A check refused before the plug-in started: one line on the standard error, and no report.
void ExpectRefused(const CheckRun& run, const std::string& because) {
    EXPECT_EQ(run.status, checkCannotRun);
    EXPECT_EQ(run.report, "");
    EXPECT_TRUE(std::regex_match(run.errors, std::regex("veilora-sim: [^\n]*" + because +
                                                        "[^\n]*; set TMP(DIR)? to [^\n]*\n")))
        << run.errors;
}

TEST_F(PlayersGame, CheckChangesNothingOfThePlayers) {
    const CheckRun run = Check("plain");
    ExpectTheFilesReport(run);
    EXPECT_EQ(run.errors, "");
}

// Where the plug-in's paths come to its 259 characters, the temporary folder is either refused or
// checked in as in a short one, and every longer one is refused.
TEST_F(PlayersGame, LongTemporaryFolderIsRefusedOrReportsTheFile) {
    const CheckRun plain = Check("plain");
    const std::size_t base = (temporaryRoot / "").string().size();
    std::optional<std::size_t> refusedFrom;
    std::optional<std::size_t> checkedUpTo;
    std::vector<std::size_t> lengths{221};  // as a user's temporary folder was
    for (std::size_t length = 170; length <= 200; ++length) {
        lengths.push_back(length);
    }
    std::ranges::sort(lengths);
    for (const std::size_t length : lengths) {
        const std::string name = length > base ? std::string(length - base, 'x') : "x";
        const CheckRun run = Check(name);
        if (run.status == checkCannotRun) {
            ExpectRefused(run, "is too long a path");
            refusedFrom = refusedFrom.value_or(length);
        } else {
            EXPECT_FALSE(refusedFrom) << "checked at " << length << " after a refusal";
            EXPECT_EQ(run.report, plain.report) << "at " << length;
            EXPECT_EQ(run.status, plain.status);
            checkedUpTo = length;
        }
    }
    EXPECT_TRUE(refusedFrom && checkedUpTo) << "the lengths tried do not reach the limit";
}

// A folder with a letter outside ASCII, as a user name with an accent gives: one the plug-in's
// code page spells is checked in, one it cannot is refused on Windows; natively a path is bytes.
TEST_F(PlayersGame, TemporaryFolderOutsideAsciiIsSpelledOrRefused) {
    ExpectTheFilesReport(Check(fs::path(u8"Andr\u00e9")));
#ifdef _WIN32
    const bool spelled = GetACP() == CP_UTF8;
#else
    const bool spelled = true;
#endif
    const CheckRun outside = Check(fs::path(u8"\u0416\u0435\u043d\u044f"));
    if (spelled) {
        ExpectTheFilesReport(outside);
    } else {
        ExpectRefused(outside, "a letter that the ANSI code page");
    }
#ifndef _WIN32
    // The plug-in reads '\' as a folder separator on every build.
    ExpectRefused(Check("back\\slash"), "a '\\\\' in a name");
#endif
}

// What the plug-in prints on the standard output while it starts stays out of the report.
TEST_F(PlayersGame, PluginsOwnOutputStaysOutOfTheReport) {
    const CheckRun plain = Check("plain");
    const fs::path copy = fs::path(DefaultPluginPath()).parent_path() / TALKATIVE_COPY;
    const CheckRun talkative = Check("talkative", copy.string());
    EXPECT_EQ(talkative.report, plain.report);
    EXPECT_EQ(talkative.status, plain.status);
}

}  // namespace
