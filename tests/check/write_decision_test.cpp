// What the check says of the player's file where it is: the start in the check's own folders
// rewrites its copy, but the start in the player's folders meets the file's own permissions
// and the copy beside it, and the report says what that start does, with its line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/log_catalogue.h"
#include "tests/config/write_back_texts.h"
#include "tests/support/log_text.h"
#include "tests/support/test_environment.h"
#include "tests/support/write_permissions.h"
#include "tools/veilora-sim/check/command.h"
#include "tools/veilora-sim/plugin_library.h"

namespace {

namespace fs = std::filesystem;

// Marked read-only, which holds for root and on Windows alike: the start keeps the copy and
// writes nothing, and so says the check.
TEST(CheckOfThePlayersFile, SaysAReadOnlyOlderCopyKeepsTheFileAsItIs) {
    const test::TestEnvironment environment;
    const std::string file = test::PlayersFile();
    environment.WriteIni(file);
    const fs::path ini = environment.IniPath();
    const fs::path copy = ini.string() + ".backup";
    test::WriteFile(copy, file);
    // All three write bits go, so the copy is read-only whoever owns it; the same mask later gives
    // them back.
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(copy, writable, fs::perm_options::remove);
    // The capture wraps the check alone, and its text is taken before the first expectation, so
    // each failure can print the whole report.
    testing::internal::CaptureStdout();
    const int status = RunCheck({.file = ini, .pluginPath = DefaultPluginPath()});
    const std::string report = testing::internal::GetCapturedStdout();
    // Windows can refuse to delete a read-only file, so the write bits return before the copy is
    // removed.
    fs::permissions(copy, writable, fs::perm_options::add);
    fs::remove(copy);

    EXPECT_EQ(status, checkFileHasProblems) << report;
    // The text starts at the tail of one report line and runs on through the next two, so they
    // must follow each other with nothing between.
    EXPECT_NE(report.find("; Veilora leaves the file as it is\nVeilora adds nothing to the file "
                          "where it is; its start logs why:\n    " +
                          test::Logged(test::logLines.configCopyReadOnly, ini.string().c_str(),
                                       copy.string().c_str()) +
                          "\n"),
              std::string::npos)
        << report;
}

#ifndef _WIN32
TEST(CheckOfThePlayersFile, SaysWhatTheStartDoesWithThePermissionsItMeets) {
    const test::OrdinaryUser user;
    if (!user.Exists()) {
        GTEST_SKIP() << "needs root, to give the files to an ordinary user and to another one";
    }
    // Each case gets a fresh environment, so the permissions one case sets cannot reach the next.
    for (const test::WritePermissionCase& c : test::writePermissionCases) {
        const test::TestEnvironment environment;
        const std::string file = test::PlayersFile();
        environment.WriteIni(file);
        const fs::path ini = environment.IniPath();
        const fs::path copy = ini.string() + ".backup";
        const fs::path reportPath = environment.DocumentsFolder() / "report.txt";
        // Ownership is handed over before the case is arranged, so that what the case then does to
        // the file or its copy stands when the check runs.
        user.Own(environment.GameFolder());
        user.Own(environment.DocumentsFolder());
        c.arrange(ini, copy);
        const std::string plugin = DefaultPluginPath();
        ASSERT_TRUE(user.Run([&] {
            // Standard output goes to a file in the documents folder, which the ordinary user owns
            // by now and so can create files in. Without it there is no report to judge, so the
            // run ends with status 2.
            if (std::freopen(reportPath.c_str(), "w", stdout) == nullptr) {
                std::_Exit(2);
            }
            const int status = RunCheck({.file = ini, .pluginPath = plugin});
            // The lambda returns nothing, so the check's status travels as a last line of the
            // report, flushed so that it is there when the file is read back.
            std::cout << "status " << status << '\n';
            std::cout.flush();
        })) << c.name;

        const std::string report = test::ReadFile(reportPath);
        EXPECT_NE(report.find("status " + std::to_string(checkFileHasProblems)), std::string::npos)
            << c.name << '\n'
            << report;
        // A case without a log line is one where the write succeeds, so the report promises a
        // rewrite. Otherwise the line names what stops the write.
        if (c.line == nullptr) {
            EXPECT_NE(report.find("; Veilora rewrites the file at the next start\n"),
                      std::string::npos)
                << c.name << '\n'
                << report;
        } else {
            EXPECT_NE(report.find("the section [Tavrel] has no key End; Veilora uses its default "
                                  "and leaves the file as it is\n"),
                      std::string::npos)
                << c.name << '\n'
                << report;
            EXPECT_NE(
                report.find("; Veilora leaves the file as it is\nVeilora adds nothing to the "
                            "file where it is; its start logs why:\n    " +
                            test::LoggedFromTable(*c.line, ini.string(), copy.string()) + "\n"),
                std::string::npos)
                << c.name << '\n'
                << report;
        }
        // This holds for the cases that promise a rewrite too: the check only tells what the next
        // start would do, and leaves the player's file alone.
        EXPECT_TRUE(test::ReadFile(ini) == file) << c.name;
    }
}
#endif

}  // namespace
