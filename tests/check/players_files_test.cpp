// The check run on the player's own INI file, where the player's game has it and from the game's
// folder, as a player runs it: a copy of it left beside it by an earlier write, and the log of
// the last game in the documents folder. The check plays its start in folders of its own: every
// file of the player's keeps its bytes and its time, nothing is added beside them, and nothing
// of the check's is left in the temporary folder, whatever that folder's path; a path the
// plug-in could not read whole or spell is refused with one line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>

#include "core/log_catalogue.h"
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

// The player's game, with a file that lacks Tavrel:End, the copy an earlier write left (with a
// line the file lacks, so that a start leaves the file) and the log of a game long ago, checked
// from the game's folder with the temporary folder at `temporary`, below the test's own. Every file
// of the player's must be as it was, and the temporary folder empty.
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
    // The report shows the log's message, without its category.
    const std::string notFound = test::NotFoundMessage("Tavrel", "End", "Ending");
    EXPECT_NE(run.report.find(notFound.substr(notFound.find("] ") + 2)), std::string::npos)
        << run.report;
    // The older copy holds a line the file lacks, so the start leaves the file, saying why.
    EXPECT_NE(run.report.find("Veilora leaves the file as it is"), std::string::npos) << run.report;
    const std::string_view why = Plugin::logLines.configCopyHoldsLines.format;
    EXPECT_NE(run.report.find(why.substr(why.rfind("%s") + 2)), std::string::npos) << run.report;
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

// One check a process, as every test here: the plug-in keeps its instance until the process ends.
struct TemporaryLength {
    std::size_t length;  // of the temporary folder's path
    bool refused;        // else either refused or checked in as in a short one
};

// CTest names each case by this, not by the structure's bytes.
void PrintTo(const TemporaryLength& length, std::ostream* out) {
    *out << length.length << " characters";
}

class TemporaryFolderLength : public PlayersGame,
                              public testing::WithParamInterface<TemporaryLength> {};

// Around where the plug-in's paths come to its 259 characters, the temporary folder is either
// refused or checked in as in a short one; a far longer one is refused.
TEST_P(TemporaryFolderLength, IsRefusedOrReportsTheFile) {
    const std::size_t base = (temporaryRoot / "").string().size();
    ASSERT_LT(base, GetParam().length);
    const CheckRun run = Check(std::string(GetParam().length - base, 'x'));
    if (GetParam().refused || run.status == checkCannotRun) {
        ExpectRefused(run, "is too long a path");
    } else {
        ExpectTheFilesReport(run);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, TemporaryFolderLength,
                         testing::Values(TemporaryLength{180, false}, TemporaryLength{181, false},
                                         TemporaryLength{182, false}, TemporaryLength{183, false},
                                         TemporaryLength{184, false}, TemporaryLength{185, false},
                                         TemporaryLength{186, false}, TemporaryLength{187, false},
                                         TemporaryLength{188, false}, TemporaryLength{189, false},
                                         TemporaryLength{190, false}, TemporaryLength{221, true}),
                         [](const testing::TestParamInfo<TemporaryLength>& length) {
                             return std::to_string(length.param.length);
                         });

struct TemporaryName {
    const char* name;
    std::u8string folder;
    bool refusedNatively;
    bool refusedOnWindows;
    const char* because;
};

class TemporaryFolderName : public PlayersGame,
                            public testing::WithParamInterface<TemporaryName> {};

// A folder with a letter outside ASCII, as a user name with an accent gives: one the plug-in's
// code page spells is checked in, one it cannot is refused on Windows, where the plug-in reads
// paths in the ANSI code page; natively a path is bytes, and a '\' is a folder separator.
TEST_P(TemporaryFolderName, IsSpelledOrRefused) {
#ifdef _WIN32
    const bool refused = GetParam().refusedOnWindows && GetACP() != CP_UTF8;
#else
    const bool refused = GetParam().refusedNatively;
#endif
    const CheckRun run = Check(fs::path(GetParam().folder));
    if (refused) {
        ExpectRefused(run, GetParam().because);
    } else {
        ExpectTheFilesReport(run);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, TemporaryFolderName,
    testing::Values(TemporaryName{"InTheCodePage", u8"Andr\u00e9", false, false, ""},
                    TemporaryName{"OutsideTheCodePage", u8"\u0416\u0435\u043d\u044f", false, true,
                                  "a letter that the ANSI code page"},
                    // On Windows two folders.
                    TemporaryName{"Backslash", u8"back\\slash", true, false, "a '\\\\' in a name"}),
    [](const testing::TestParamInfo<TemporaryName>& name) { return name.param.name; });

// What the plug-in prints on the standard output while it starts stays out of the report.
TEST_F(PlayersGame, PluginsOwnOutputStaysOutOfTheReport) {
    const fs::path copy = fs::path(DefaultPluginPath()).parent_path() / TALKATIVE_COPY;
    const CheckRun run = Check("talkative", copy.string());
    ExpectTheFilesReport(run);
    EXPECT_EQ(run.report.find("a line of the plug-in's own"), std::string::npos) << run.report;
    EXPECT_TRUE(run.report.starts_with("Checking Veilora.ini as Veilora reads it")) << run.report;
}

}  // namespace
