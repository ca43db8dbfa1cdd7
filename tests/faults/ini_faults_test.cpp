// The INI file when the system gets in the way: it cannot be written, or its folder cannot be
// made. The plug-in goes on with what it read and the defaults, and the player's file stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/config.h"
#include "core/log.h"
#include "tests/support/ini_text.h"
#include "tests/support/test_environment.h"

#ifdef _WIN32
#include <share.h>

#include "host/platform.h"
#else
#include <sys/resource.h>

#include <csignal>
#endif

namespace {

namespace fs = std::filesystem;
using Plugin::Config;

#ifndef _WIN32
// Files of this process cannot grow beyond `bytes` for its scope, as on a full disk.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit capped = saved;
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousSignal);
    }

private:
    rlimit saved{};
    void (*previousSignal)(int) = nullptr;
};
#endif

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
        // Root writes read-only files all the same, so the disk fills up instead: a part of the
        // file goes out and then no more.
        const FullDisk full(32 * 1024);
#endif
        Config config;
        EXPECT_TRUE(config.IsComplete());
        EXPECT_FALSE(config.GetBool("HUD", "HideHealth"));
        EXPECT_TRUE(config.GetBool("HUD", "HideStamina"));
    }
    const std::string kept = environment.ReadIni();
    EXPECT_TRUE(kept == playersFile)
        << "the file now holds " << kept.size() << " bytes, not " << playersFile.size();
    EXPECT_EQ(environment.LogMessages(), NotFoundButHealth());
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
    EXPECT_EQ(environment.LogMessages(), test::NotFoundMessages(test::DefaultSections()));
    EXPECT_EQ(test::ReadFile(blocker), "not a folder");
    fs::remove(blocker);
}

}  // namespace
