// Without a log file the plug-in loads and works all the same; only its lines are lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/platform.h"
#include "tests/support/running_plugin.h"

#ifndef _WIN32
#include "sim/shell.h"
#endif

namespace {

class WithoutALog : public test::RunningPlugin {
protected:
    // A whole scene: hidden at the start, given back at the end.
    void PlayScene() {
        ASSERT_NO_FATAL_FAILURE(Start());
        Send(test::startEvent, 3);
        EXPECT_TRUE(Hidden());
        EXPECT_EQ(Health(), sim::Value(0.0));
        EXPECT_FALSE(game.ControlEnabled(2));
        Send(test::endEvent, 0);
        EXPECT_FALSE(Hidden());
        EXPECT_EQ(Health(), sim::Value(100.0));
        EXPECT_TRUE(game.ControlEnabled(2));
    }
};

TEST_F(WithoutALog, EveryNameHeldByAnotherWriter) {
    std::filesystem::create_directories(environment.LogFolder());
    std::vector<platform::File> held;
    for (const std::string suffix : {"", "0", "1", "2", "3", "4"}) {
        held.push_back(
            platform::OpenExclusiveTextWriter((environment.LogPath().string() + suffix).c_str()));
        ASSERT_TRUE(held.back()) << suffix;
    }
    ASSERT_NO_FATAL_FAILURE(PlayScene());
    // Nothing went into the other writer's files, and no seventh name was tried.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(environment.LogFolder())) {
        EXPECT_EQ(entry.file_size(), 0u) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 6u);
}

TEST_F(WithoutALog, DocumentsFolderNotFound) {
#ifdef _WIN32
    GTEST_SKIP() << "the plug-in asks Windows itself for the documents folder, which does not fail";
#else
    sim::Shell::Get().FailDocumentsLookup(true);
    testing::internal::CaptureStdout();
    PlayScene();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("SHGetFolderPath"), std::string::npos) << printed;
    EXPECT_FALSE(std::filesystem::exists(environment.LogFolder()));
#endif
}

}  // namespace
