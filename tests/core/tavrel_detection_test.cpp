/*
 * Checks how Plugin::Tavrel::Detect recognises the framework in the simulated game, how it fills
 * threadMap and which version text it hands back. The parameterised test begins with a game in
 * which detection succeeds, lets the case alter it, and compares the answer, the size of the map
 * and the version. A separate test looks at the entries of the map. Both mark the game as running
 * before they call Detect, and they read threadMap, which is shared state of the plug-in, after
 * the call.
 */
#include "core/tavrel_detection.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "sim/game.h"
#include "tests/support/test_environment.h"

namespace {

using Plugin::Tavrel::threadMap;

struct DetectionCase {
    const char* name;
    std::function<void(sim::Game&)> shape;
    bool detected;
    std::size_t threads;
    std::string version;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DetectionCase& detection, std::ostream* out) {
    *out << detection.name;
}

class Detection : public testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, FindsTheFrameworkItsThreadsAndVersion) {
    test::TestEnvironment environment;
    sim::Game::Get().MarkRunning();
    GetParam().shape(sim::Game::Get());
    // The old text must be gone after a failed detection too: the cases that expect false also
    // expect an empty version.
    std::string version = "stale";
    EXPECT_EQ(Plugin::Tavrel::Detect(version), GetParam().detected);
    EXPECT_EQ(threadMap.size(), GetParam().threads);
    EXPECT_EQ(version, GetParam().version);
}

void Describe(sim::Game& game, std::optional<std::string> description) {
    game.AddFile("Tavrel.esm", std::move(description));
}

// The version is the first word after any leading blanks, and it counts only when a blank follows
// it: "1.63 " gives "1.63", while "1.63" alone gives an empty version and is still detected. Two
// ids that lead to one form make one entry, so 15 ids leave 14 threads.
INSTANTIATE_TEST_SUITE_P(
    Cases, Detection,
    testing::Values(
        DetectionCase{"Standard", [](sim::Game&) {}, true, 15, "1.63"},
        DetectionCase{"MasterNamedInLowerCase",
                      [](sim::Game& game) {
                          game.RemoveFile("Tavrel.esm");
                          game.AddFile("tavrel.esm", "2.0 Animation framework");
                      },
                      true, 15, "2.0"},
        DetectionCase{"NoFileTable", [](sim::Game& game) { game.SetFileTablePresent(false); },
                      false, 0, ""},
        DetectionCase{"NoMasterFile", [](sim::Game& game) { game.RemoveFile("Tavrel.esm"); }, false,
                      0, ""},
        DetectionCase{"NoThreadForms", [](sim::Game& game) { game.SetThreadForms({}); }, false, 0,
                      ""},
        DetectionCase{"NineThreads",
                      [](sim::Game& game) {
                          game.SetThreadForms({0, 2, 3, 5, 7, 8, 9, 12, 14});
                      },
                      true, 9, "1.63"},
        DetectionCase{"TwoIdsOneForm", [](sim::Game& game) { game.SameForm(4, 11); }, true, 14,
                      "1.63"},
        DetectionCase{"OneWordOnly", [](sim::Game& game) { Describe(game, "1.63"); }, true, 15, ""},
        DetectionCase{"WordAndSpace", [](sim::Game& game) { Describe(game, "1.63 "); }, true, 15,
                      "1.63"},
        DetectionCase{"LeadingBlanks", [](sim::Game& game) { Describe(game, " \t 1.7 beta"); },
                      true, 15, "1.7"},
        DetectionCase{"OnlyBlanks", [](sim::Game& game) { Describe(game, "   "); }, true, 15, ""},
        DetectionCase{"NoDescription", [](sim::Game& game) { Describe(game, std::nullopt); }, true,
                      15, ""}),
    [](const testing::TestParamInfo<DetectionCase>& param) { return param.param.name; });

// With forms at 1, 4, 9 and 11 the map keeps those numbers instead of counting from 0 to 3. Ids 4
// and 11 share a form, so three entries remain and that form stays at 4, not 11.
TEST(DetectionThreads, NumbersArePositionsInTheIdListAndTheFirstNumberStays) {
    test::TestEnvironment environment;
    sim::Game& game = sim::Game::Get();
    game.MarkRunning();
    game.SetThreadForms({1, 4, 9, 11});
    game.SameForm(4, 11);
    std::string version;
    ASSERT_TRUE(Plugin::Tavrel::Detect(version));
    EXPECT_EQ(threadMap.size(), 3u);
    EXPECT_EQ(threadMap.at(game.ThreadForm(1)), 1);
    EXPECT_EQ(threadMap.at(game.ThreadForm(4)), 4);
    EXPECT_EQ(threadMap.at(game.ThreadForm(9)), 9);
    EXPECT_EQ(threadMap.count(game.OtherForm()), 0u);
}

}  // namespace
