// What the check says hid each element of a scene, when one element's path lies under
// another's: the movie lists "A.B._xscale" before "A._xscale", and the report must still find
// both.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/option_table.h"
#include "sim/hud_elements.h"
#include "tools/veilora-sim/check/ini_scan.h"
#include "tools/veilora-sim/check/report.h"
#include "tools/veilora-sim/check/start.h"
#include "tools/veilora-sim/file_bytes.h"

namespace {

using Movie = std::map<std::string, sim::Value>;

constexpr std::string_view base = "HUDMovieBaseInstance.";
constexpr const Plugin::Options::Section& hudKeys =
    Plugin::Options::SectionNamed(Plugin::Options::hudSection);

// The three scales of the element at `path`, from _root.
void SetScales(Movie& movie, std::string_view path, double scale) {
    for (const std::string_view property : sim::scaleProperties) {
        movie[std::string("_root.").append(path).append(".").append(property)] = scale;
    }
}

// The standard game's HUD movie, with one element more.
Movie StandardMovieWith(const std::string& extra) {
    Movie movie;
    for (const std::string_view element : sim::hudElements) {
        SetScales(movie, std::string(base).append(element), sim::standardScale);
    }
    SetScales(movie, extra, sim::standardScale);
    return movie;
}

// The report's lines on what the scene hid.
std::vector<std::string> HiddenLines(const std::string& ini, const Movie& before,
                                     const Movie& after) {
    StartObservation seen;
    seen.active = true;
    seen.startEvent = "PlayerAnimationStart";
    seen.endEvent = "PlayerAnimationEnding";
    seen.hiddenElements = HiddenElements(before, after);
    std::ostringstream report;
    WriteCheckReport(report, ScanIni(ini), seen, std::nullopt);
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(report.str())) {
        if (line.starts_with("hidden") || line.starts_with("not hidden")) {
            lines.push_back(line);
        }
    }
    return lines;
}

struct NestedCase {
    const char* what;
    const char* hudKey;
    std::string custom;  // the custom element, which the movie holds too
    std::vector<std::string> hidden;
    std::vector<std::string> expected;
};

TEST(CheckSceneCredits, ElementsNestedUnderOthersAreCreditedToWhatHidItsPath) {
    const std::string charge = "HUDMovieBaseInstance.BottomLeftLockInstance";
    const std::vector<NestedCase> cases = {
        {"a custom element under a built-in one",
         "HideHealth",
         "HUDMovieBaseInstance.Health.Bar",
         {"HUDMovieBaseInstance.Health", "HUDMovieBaseInstance.Health.Bar"},
         {"hidden (HUD:HideHealth): _root.HUDMovieBaseInstance.Health",
          "hidden (Custom:1): _root.HUDMovieBaseInstance.Health.Bar"}},
        {"built-in elements under a custom one",
         "HideChargeBars",
         charge,
         {charge + ".LeftHandChargeMeterInstance",
          "HUDMovieBaseInstance.BottomRightLockInstance.RightHandChargeMeterInstance", charge},
         {"hidden (HUD:HideChargeBars): _root." + charge + ".LeftHandChargeMeterInstance",
          "hidden (HUD:HideChargeBars): "
          "_root.HUDMovieBaseInstance.BottomRightLockInstance.RightHandChargeMeterInstance",
          "hidden (Custom:1): _root." + charge}},
    };
    for (const NestedCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Every other key of the section says no, so the scene hides the key's row and the
        // custom element only.
        std::string ini = "[HUD]\n";
        for (const Plugin::Options::Entry& entry : hudKeys.entries) {
            ini.append(entry.key).append(entry.key == test.hudKey ? " = yes\n" : " = no\n");
        }
        ini += "[Custom]\n1 = " + test.custom + "\n";
        const Movie before = StandardMovieWith(test.custom);
        Movie after = before;
        for (const std::string& element : test.hidden) {
            SetScales(after, element, 0.0);
        }
        EXPECT_EQ(HiddenLines(ini, before, after), test.expected);
    }
}

}  // namespace
