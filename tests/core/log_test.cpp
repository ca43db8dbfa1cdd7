/*
 * Writes through Plugin::OpenLog and Plugin::WriteLog and reads the files back, to check the shape
 * of a line, its splitting into parts, the cutting of long lines and the choice of another name
 * when a file is taken. Each test makes its own TestEnvironment before opening the log, because
 * that decides where the log goes. The remaining tests take away every place to write and check
 * that the calls still return. Those that need the simulated shell are built only outside Windows.
 */
#include "core/log.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "host/platform.h"
#include "tests/support/test_environment.h"

#ifndef _WIN32
#include "sim/shell.h"
#endif

namespace {

using test::TestEnvironment;

// Builds the time as the log writes it, for comparison. The text always has 19 characters, such as
// 01/02/2024 03:04:05, so 32 bytes hold it with its terminator.
std::string TimeText(std::time_t time) {
    std::tm local{};
    platform::ToLocalTime(time, local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
    return text;
}

TEST(Log, LineCarriesLocalTimeCategoryAndMessage) {
    TestEnvironment environment;
    Plugin::OpenLog();
    // The clock may pass to the next second during the call, so the time is taken on both sides
    // and the line may match either.
    const std::time_t before = std::time(nullptr);
    Plugin::WriteLog("PLUGIN", "Handle: %lu", 7ul);
    const std::time_t after = std::time(nullptr);

    const auto lines = environment.LogLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string expectedBefore = "(" + TimeText(before) + ") [PLUGIN] Handle: 7";
    const std::string expectedAfter = "(" + TimeText(after) + ") [PLUGIN] Handle: 7";
    EXPECT_TRUE(lines[0] == expectedBefore || lines[0] == expectedAfter) << lines[0];

    // The file ends with the complete line and one newline as soon as the call returns.
    const std::string bytes = test::ReadFile(environment.LogPath());
#ifdef _WIN32
    // On Windows the newline reaches the file as two bytes.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
#else
    EXPECT_EQ(bytes.back(), '\n');
    // A second newline here would mean an empty line after each message.
    EXPECT_NE(bytes[bytes.size() - 2], '\n');
#endif
}

// What reads the log back splits each line it wrote into the same parts; a text of another
// shape is no line and is shown as it is.
TEST(Log, LinesSplitBackIntoTheirParts) {
    // The message has its own parentheses and brackets, to show that only the first pair of each
    // marks the time and the category and the rest stays in the message.
    TestEnvironment environment;
    Plugin::OpenLog();
    const std::time_t before = std::time(nullptr);
    Plugin::WriteLog("TAVREL", "thread %hhu (%s) [x] (y)", static_cast<unsigned char>(3), "Start");
    const auto lines = environment.LogLines();
    ASSERT_EQ(lines.size(), 1u);
    const auto parts = Plugin::LogLine::Split(lines[0]);
    ASSERT_TRUE(parts.has_value()) << lines[0];
    EXPECT_TRUE(parts->time == TimeText(before) || parts->time == TimeText(before + 1));
    EXPECT_EQ(parts->category, "TAVREL");
    EXPECT_EQ(parts->message, "thread 3 (Start) [x] (y)");
    EXPECT_EQ(Plugin::LogLine::WithoutTime(lines[0]), "[TAVREL] thread 3 (Start) [x] (y)");

    // Each text breaks off at a different point of the shape. WithoutTime must return it whole:
    // "(t) no category" keeps its "(t)" although that part is closed.
    for (const std::string_view other :
         {"", "no time", "(time without close", "(t) no category", "(t) [CATEGORY without close"}) {
        EXPECT_FALSE(Plugin::LogLine::Split(other).has_value()) << other;
        EXPECT_EQ(Plugin::LogLine::WithoutTime(other), other);
    }
}

// Three calls give two lines, since a message that is empty once formatted is dropped. The second
// text contains percent signs and must come out unchanged: formatting the finished message again
// would read them as conversions with no arguments.
TEST(Log, MessagesArePrintedOnceAndEmptyOnesSkipped) {
    TestEnvironment environment;
    Plugin::OpenLog();
    Plugin::WriteLog("CONFIG", "%s", "");
    Plugin::WriteLog("CONFIG", "%s", "100% of %s and %d");
    Plugin::WriteLog("TAVREL", "thread %hhu (%s)", static_cast<unsigned char>(14), "Start");
    EXPECT_EQ(environment.LogMessages(), (std::vector<std::string>{"[CONFIG] 100% of %s and %d",
                                                                   "[TAVREL] thread 14 (Start)"}));
}

TEST(Log, OverlongLineIsCutAndTheLogGoesOn) {
    TestEnvironment environment;
    Plugin::OpenLog();
    const std::string huge(20000, 'x');
    Plugin::WriteLog("EVENT", "%s", huge.c_str());
    Plugin::WriteLog("EVENT", "after");
    const auto lines = environment.LogLines();
    ASSERT_EQ(lines.size(), 2u);
    // The limit counts the whole line without its newline. Time and category with their spaces
    // take 30 characters here, so 8161 of the 20000 x remain.
    EXPECT_EQ(lines[0].size(), 8191u);
    // The next message starts on a line of its own, so the cut line kept its newline.
    EXPECT_EQ(Plugin::LogLine::WithoutTime(lines[1]), "[EVENT] after");
    EXPECT_TRUE(Plugin::LogLine::Split(lines[1]).has_value()) << lines[1];
}

// The names are tried in order: the plain one, then with 0, then with 1. Both writers stay open
// until the test ends, so the log has to settle on the third.
TEST(Log, FallsBackToNumberedNamesWhileOthersWrite) {
    TestEnvironment environment;
    std::filesystem::create_directories(environment.LogFolder());
    // Another writer holds the first two names.
    const platform::File first =
        platform::OpenExclusiveTextWriter(environment.LogPath().string().c_str());
    const platform::File second =
        platform::OpenExclusiveTextWriter((environment.LogPath().string() + "0").c_str());
    // If either writer had failed to open, its name would be free and the test would prove
    // nothing.
    ASSERT_TRUE(first && second);

    Plugin::OpenLog();
    Plugin::WriteLog("PLUGIN", "fallback");
    const std::string fallback = test::ReadFile(environment.LogPath().string() + "1");
    EXPECT_NE(fallback.find("[PLUGIN] fallback"), std::string::npos);
}

TEST(Log, WithoutAnyFileEveryCallReturns) {
    TestEnvironment environment;
    // Folders where the six names would go make every open fail.
    std::filesystem::create_directories(environment.LogPath());
    for (int digit = 0; digit < 5; ++digit) {
        std::filesystem::create_directories(environment.LogPath().string() + std::to_string(digit));
    }
    Plugin::OpenLog();
    Plugin::WriteLog("ERROR", "dropped %d", 1);
    // The folder in the way is still there, so opening the log did not remove it to make room.
    EXPECT_TRUE(std::filesystem::is_directory(environment.LogPath()));
}

#ifndef _WIN32
// Output is captured before OpenLog, as the report is printed during these calls. Only the start
// of the text is compared, which leaves the last error's value open.
TEST(Log, FailedDocumentsLookupIsReportedOnStandardOutput) {
    TestEnvironment environment;
    sim::Shell::Get().FailDocumentsLookup(true);
    testing::internal::CaptureStdout();
    Plugin::OpenLog();
    Plugin::WriteLog("ERROR", "dropped");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("SHGetFolderPath 00000005 failed (result = 80004005 lasterr = ", 0), 0u)
        << printed;
    EXPECT_FALSE(std::filesystem::exists(environment.LogFolder()));
}

// Here the lookup succeeds, and it is the longer path built from its result that does not fit.
TEST(Log, DocumentsFolderTooLongForTheLogPathGivesNoLog) {
    TestEnvironment environment;
    // 259 characters fit the folder itself but not the log's path after it.
    const std::string folder =
        (environment.DocumentsFolder() /
         std::string(255 - environment.DocumentsFolder().string().size(), 'd'))
            .string();
    // With the separator the folder has 256 characters, and "/My Games" alone adds 9, giving 265.
    // The subtraction above needs a documents folder of fewer than 255 characters; a longer one
    // would wrap around to a huge length.
    std::filesystem::create_directories(folder);
    sim::Shell::Get().SetDocumentsFolder(folder);
    Plugin::OpenLog();
    Plugin::WriteLog("ERROR", "dropped");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "My Games"));
}
#endif

}  // namespace
