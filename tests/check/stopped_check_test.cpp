// A check stopped by the user in the middle of the plug-in's start, by each signal a user sends:
// it ends as the signal ends a program, its folders are gone from the temporary folder, and the
// folder it ran in is as it was. The start is held by a copy of the plug-in that waits in it,
// having made a file in its current folder, which must be the check's game folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr const char* heldMarker = "start-held";

// The marker below `folder`, once the copy made it.
std::optional<fs::path> WaitForMarker(const fs::path& folder) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        std::error_code error;
        for (auto entry = fs::recursive_directory_iterator(folder, error);
             !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
            if (entry->path().filename() == heldMarker) {
                return entry->path();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

class StoppedCheck : public testing::TestWithParam<int> {};

TEST_P(StoppedCheck, RemovesItsFoldersAndEndsByTheSignal) {
    const int stop = GetParam();
    const fs::path work =
        fs::temp_directory_path() /
        ("veilora-stopped-check-" + std::to_string(::getpid()) + "-" + std::to_string(stop));
    const fs::path temporary = work / "temporary";
    const fs::path player = work / "player";
    fs::remove_all(work);
    fs::create_directories(temporary);
    fs::create_directories(player);
    const std::string players = "[Tavrel]\nStart = Start\n";
    std::ofstream(player / "Veilora.ini", std::ios::binary) << players;

    const pid_t check = ::fork();
    ASSERT_GE(check, 0);
    if (check == 0) {
        ::setenv("TMPDIR", temporary.c_str(), 1);
        ::setenv("VEILORA_HELD_START", heldMarker, 1);
        if (::chdir(player.c_str()) == 0) {
            ::execl(SIM, SIM, "--plugin", TALKATIVE_COPY, "check", "Veilora.ini", nullptr);
        }
        ::_exit(127);
    }
    const std::optional<fs::path> marker = WaitForMarker(temporary);
    ASSERT_TRUE(marker) << "the check's start was not held";
    EXPECT_EQ(marker->parent_path().filename(), "game") << *marker;
    EXPECT_EQ(marker->parent_path().parent_path().parent_path(), temporary) << *marker;
    ::kill(check, stop);
    int status = 0;
    ASSERT_EQ(::waitpid(check, &status, 0), check);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop) << "status " << status;
    EXPECT_TRUE(fs::is_empty(temporary));
    std::ifstream kept(player / "Veilora.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), players);
    EXPECT_EQ(std::distance(fs::directory_iterator(player), {}), 1);
    fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(UsersSignals, StoppedCheck, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& signal) {
                             return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
