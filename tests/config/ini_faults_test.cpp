// The INI file when the system gets in the way: it cannot be written, or read, or its folder
// cannot be made. The plug-in goes on with what it read and the defaults, the player's file
// stays, and one line of the log says what happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "tests/config/write_back_texts.h"
#include "tests/support/ini_text.h"
#include "tests/support/log_text.h"
#include "tests/support/test_environment.h"

#include "host/platform.h"

#ifdef _WIN32
#include <share.h>
#else
#include <sys/resource.h>

#include <cstdlib>

#include "tests/support/full_disk.h"
#include "tests/support/write_permissions.h"
#endif

namespace {

namespace fs = std::filesystem;
using Plugin::Config;

std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Only "HideHealth" is set, so the plug-in has 28 keys and the custom section to add. The long
// comment makes the file far larger than the log, so that a limit on the size of files can stop
// the file's write and still let the log be written.
std::string PlayersFile() {
    std::string text;
    for (int line = 0; line < 500; ++line) {
        text += "; " + std::string(200, 'x') + "\n";
    }
    return text + "[HUD]\nHideHealth = no\n";
}

std::vector<std::string> NotFoundButHealth() {
    auto sections = test::DefaultSections();
    std::erase_if(sections[1].keys, [](const auto& entry) { return entry.first == "HideHealth"; });
    return test::NotFoundMessages(sections);
}

TEST(IniFaults, AFileThatCannotBeWrittenIsKeptAsThePlayerWroteIt) {
    test::TestEnvironment environment;
    const std::string playersFile = PlayersFile();
    environment.WriteIni(playersFile);
    Plugin::OpenLog();
    {
#ifdef _WIN32
        // Another program holds the file open and lets nobody else write it. (A read-only file
        // is no obstacle here: wine runs as root, whom the file system lets write it.)
        const platform::File holder(
            ::_fsopen(environment.IniPath().string().c_str(), "rb", _SH_DENYWR));
        ASSERT_TRUE(holder);
#else
        // Root writes read-only files all the same, so the disk fills up instead, too full
        // even for the copy of the player's text that a write begins with.
        const test::FullDisk full(32 * 1024);
#endif
        Config config;
        EXPECT_TRUE(config.IsComplete());
        EXPECT_FALSE(config.GetBool("HUD", "HideHealth"));
        EXPECT_TRUE(config.GetBool("HUD", "HideStamina"));
    }
    const std::string kept = environment.ReadIni();
    EXPECT_TRUE(kept == playersFile)
        << "the file now holds " << kept.size() << " bytes, not " << playersFile.size();
    const std::string path = Config::GetConfigFilePath();
#ifdef _WIN32
    const std::string failure = test::CannotBeOpenedMessage(path);
#else
    const std::string failure = test::NoCopyMessage(path);
#endif
    EXPECT_EQ(environment.LogMessages(), Then(NotFoundButHealth(), {failure}));
    // Nothing of a failed write is left beside it.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         fs::directory_iterator(environment.IniPath().parent_path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST(IniFaults, AFolderThatCannotBeMadeLeavesTheDefaults) {
    test::TestEnvironment environment;
    // A file stands where the plug-in's folders would go.
    const fs::path blocker = environment.GameFolder() / "Data" / "SKSE";
    fs::remove_all(blocker);
    fs::create_directories(blocker.parent_path());
    {
        std::ofstream file(blocker, std::ios::binary);
        file << "not a folder";
    }
    Plugin::OpenLog();
    {
        Config config;
        EXPECT_TRUE(config.IsComplete());
        EXPECT_TRUE(config.GetBool("HUD", "HideHealth"));
        EXPECT_EQ(config.GetString("Tavrel", "Start"), "PlayerAnimationStart");
    }
    EXPECT_EQ(environment.LogMessages(),
              Then(test::NotFoundMessages(test::DefaultSections()),
                   {test::CannotBeOpenedMessage(Config::GetConfigFilePath())}));
    EXPECT_EQ(test::ReadFile(blocker), "not a folder");
    fs::remove(blocker);
}

TEST(IniFaults, AFolderWhereTheFileShouldBeIsNotReadNorReplaced) {
    test::TestEnvironment environment;
    fs::create_directories(environment.IniPath() / "kept");
    Plugin::OpenLog();
    {
        Config config;
        EXPECT_TRUE(config.IsComplete());
        EXPECT_TRUE(config.GetBool("HUD", "HideHealth"));
    }
    EXPECT_EQ(environment.LogMessages(),
              std::vector<std::string>{test::CannotBeReadMessage(Config::GetConfigFilePath())});
    EXPECT_TRUE(fs::is_directory(environment.IniPath() / "kept"));
    EXPECT_EQ(std::distance(fs::directory_iterator(environment.IniPath().parent_path()),
                            fs::directory_iterator()),
              1);
    fs::remove_all(environment.IniPath());
}

#ifndef _WIN32
// A start as the player's user, where root owns a part of what the write needs: the file is
// left as it was, with the line of what stopped the write, and nothing is left beside it.
TEST(IniFaults, PermissionsTheUserLacksLeaveTheFileAsItWas) {
    const test::OrdinaryUser user;
    if (!user.Exists()) {
        GTEST_SKIP() << "needs root, to give the files to an ordinary user and to another one";
    }
    for (const test::WritePermissionCase& c : test::writePermissionCases) {
        test::TestEnvironment environment;
        const std::string file = test::PlayersFile();
        environment.WriteIni(file);
        const fs::path copy = environment.IniPath().string() + ".backup";
        user.Own(environment.GameFolder());
        user.Own(environment.DocumentsFolder());
        c.arrange(environment.IniPath(), copy);
        const std::string leftBeside = fs::exists(copy) ? test::ReadFile(copy) : "";
        ASSERT_TRUE(user.Run([] {
            Plugin::OpenLog();
            Config config;
        })) << c.name;

        const std::string path = Config::GetConfigFilePath();
        std::vector<std::string> log = {test::endNotFound};
        if (c.line != nullptr) {
            log.push_back(test::LoggedFromTable(*c.line, path, path + ".backup"));
        }
        EXPECT_EQ(environment.LogMessages(), log) << c.name;
        EXPECT_TRUE(environment.ReadIni() == (c.line != nullptr ? file : test::WithEnd(file)))
            << c.name << " left\n"
            << environment.ReadIni();
        EXPECT_EQ(fs::exists(copy), !leftBeside.empty()) << c.name;
        if (!leftBeside.empty()) {
            EXPECT_EQ(test::ReadFile(copy), leftBeside) << c.name;
        }
    }
}

// A folder on the way to the file that the player's user may not search: one line names it,
// the defaults are used, and nothing is written, as whether the file is there is not known.
TEST(IniFaults, AFolderTheUserMayNotSearchIsNamedAlone) {
    const test::OrdinaryUser user;
    if (!user.Exists()) {
        GTEST_SKIP() << "needs root, to give the files to an ordinary user";
    }
    for (const bool listable : {false, true}) {
        test::TestEnvironment environment;
        const std::string file = test::PlayersFile();
        environment.WriteIni(file);
        user.Own(environment.GameFolder());
        user.Own(environment.DocumentsFolder());
        const fs::path plugins = environment.IniPath().parent_path();
        fs::permissions(plugins, listable ? fs::perms::owner_read | fs::perms::owner_write
                                          : fs::perms::owner_write);
        ASSERT_TRUE(user.Run([] {
            Plugin::OpenLog();
            Config config;
            if (!config.IsComplete() || config.GetBool("HUD", "HideHealth") != true) {
                std::_Exit(2);
            }
        })) << "the defaults were not used";

        const std::string path = Config::GetConfigFilePath();
        EXPECT_EQ(environment.LogMessages(), std::vector<std::string>{test::Logged(
                                                 test::logLines.configFolderShut, path.c_str(),
                                                 path.substr(0, path.rfind('\\')).c_str())})
            << "listable " << listable;
        EXPECT_TRUE(environment.ReadIni() == file);
        EXPECT_EQ(std::distance(fs::directory_iterator(plugins), fs::directory_iterator()), 1);
    }
}

// The disk fills up as the new text is written, and is full to its first byte when the
// player's text is put back: the copy of that text stays, and the log says where it is.
namespace fullWhilePutBack {
const std::string* playersText = nullptr;
int writesOfIt = 0;
rlimit ongoing{};

void Hook(std::FILE*, std::string_view bytes, platform::WriteMoment moment) {
    if (playersText == nullptr || bytes != *playersText) {
        return;
    }
    if (moment == platform::WriteMoment::Before) {
        ++writesOfIt;
    }
    // The first write of the player's text makes the copy; the second puts it back.
    if (writesOfIt != 2) {
        return;
    }
    if (moment == platform::WriteMoment::Before) {
        ::getrlimit(RLIMIT_FSIZE, &ongoing);
        rlimit full = ongoing;
        full.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &full);
    } else {
        ::setrlimit(RLIMIT_FSIZE, &ongoing);
    }
}
}  // namespace fullWhilePutBack

TEST(IniFaults, AWriteThatCannotBePutBackNamesWhereThePlayersTextIs) {
    test::TestEnvironment environment;
    const std::string file = PlayersFile();
    environment.WriteIni(file);
    const std::string path = Config::GetConfigFilePath();
    const fs::path copy = environment.IniPath().string() + ".backup";
    Plugin::OpenLog();
    fullWhilePutBack::playersText = &file;
    platform::SetWriteHook(fullWhilePutBack::Hook);
    {
        // Room for the copy of the player's text, not for the text with its added keys.
        const test::FullDisk full(file.size() + 5);
        Config config;
    }
    platform::SetWriteHook(nullptr);
    EXPECT_EQ(fullWhilePutBack::writesOfIt, 2);
    EXPECT_EQ(environment.LogMessages(),
              Then(NotFoundButHealth(), {test::NotPutBackMessage(path)}));
    EXPECT_TRUE(test::ReadFile(copy) == file);
}
#endif

}  // namespace
