#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "config/config.h"
#include "config/option.h"
#include "config/option_value.h"
#include "core/instance.h"
#include "core/log.h"
#include "host/controls.h"
#include "hud/hud.h"
#include "sim/game.h"
#include "sim/hud_elements.h"
#include "tests/support/hud_holds.h"
#include "tests/support/ini_text.h"
#include "tests/support/test_environment.h"
#include "tests/support/watchdog.h"

namespace {

using Movie = std::map<std::string, sim::Value>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int controlCount = static_cast<int>(PlayerControlSet::handlerCount);

// The INI file with every "HUD" and "Controls" option written out: the named ones "yes", the
// others "no"; then the custom section's lines, if any.
std::string Ini(const std::set<std::string>& yes, const std::string& customLines = {}) {
    std::string text = test::IniText(test::OnlySections(yes), false, "\n");
    if (!customLines.empty()) {
        text.append("[Custom]\n").append(customLines);
    }
    return text;
}

std::set<std::string> AllOptions() {
    std::set<std::string> all;
    for (const test::IniSection& section : test::OnlySections({})) {
        for (const auto& [key, value] : section.keys) {
            all.insert(key);
        }
    }
    return all;
}

// Elements relative to "_root.HUDMovieBaseInstance.", as the player's guide lists them for the
// "HUD" keys: all of them, or those of the keys on by default.
std::vector<std::string_view> GuideElements(bool onlyByDefault) {
    constexpr std::string_view base = "HUDMovieBaseInstance.";
    std::vector<std::string_view> elements;
    for (const test::PlayerOption& option : test::PlayerSectionNamed("HUD").options) {
        if (onlyByDefault && option.defaultText != "yes") {
            continue;
        }
        for (const std::string& element : option.elements) {
            elements.push_back(std::string_view(element).substr(base.size()));
        }
    }
    return elements;
}

std::vector<std::string_view> AllElements() {
    return GuideElements(false);
}

std::vector<std::string_view> DefaultElements() {
    return GuideElements(true);
}

// The guide lists the "Controls" keys in the order of the game's control handlers.
std::vector<int> ControlsOnByDefault() {
    std::vector<int> controls;
    const auto& options = test::PlayerSectionNamed("Controls").options;
    for (std::size_t index = 0; index < options.size(); ++index) {
        if (options[index].defaultText == "yes") {
            controls.push_back(static_cast<int>(index));
        }
    }
    return controls;
}

const std::vector<int> defaultControls = ControlsOnByDefault();

std::vector<int> AllControls() {
    std::vector<int> controls;
    for (int index = 0; index < controlCount; ++index) {
        controls.push_back(index);
    }
    return controls;
}

std::string ScalePath(std::string_view element, std::string_view property) {
    std::string path(sim::hudElementPrefix);
    path.append(element).append(".").append(property);
    return path;
}

// `movie` with the three scales of each element at 0.
Movie Zeroed(Movie movie, const std::vector<std::string_view>& elements) {
    for (const std::string_view element : elements) {
        for (const std::string_view property : sim::scaleProperties) {
            movie[ScalePath(element, property)] = 0.0;
        }
    }
    return movie;
}

std::vector<int> DisabledControls() {
    std::vector<int> disabled;
    for (int index = 0; index < controlCount; ++index) {
        if (!sim::Game::Get().ControlEnabled(index)) {
            disabled.push_back(index);
        }
    }
    return disabled;
}

// A plug-in instance built against the simulated game, with its configuration read from the
// INI file written first.
class HudManager : public testing::Test {
protected:
    // No text: no INI file, the defaults.
    void Build(const std::string& ini = {}) {
        if (!ini.empty()) {
            environment.WriteIni(ini);
        }
        Plugin::OpenLog();
        instance = std::make_unique<Plugin::Instance>();
        ASSERT_NE(instance->config, nullptr);
        ASSERT_NE(instance->hud, nullptr);
        // Built as Load builds it, before the game runs; the game drives it from here on.
        game.MarkRunning();
    }

    Plugin::HUD& Hud() { return *instance->hud; }

    // Values other than the movie's standard 100, so that restoring shows it saved them.
    void VaryTheMovie() {
        game.SetVariable(ScalePath("Health", "_yscale"), 75.0);
        game.SetVariable(ScalePath("Crosshair", "_zscale"), 250.5);
    }

    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const std::string& message : environment.LogMessages()) {
            if (message.starts_with("[WARNING] ")) {
                warnings.push_back(message);
            }
        }
        return warnings;
    }

    test::TestEnvironment environment;
    sim::Game& game = sim::Game::Get();
    std::unique_ptr<Plugin::Instance> instance;
};

struct HideCase {
    const char* name;
    std::string ini;  // empty: no INI file
    std::vector<std::string_view> hidden;
    std::vector<int> disabled;
    bool acts;  // what Hide and Restore return
};

std::vector<HideCase> HideCases() {
    return {
        {"Defaults", "", DefaultElements(), defaultControls, true},
        {"AllOptions", Ini(AllOptions()), AllElements(), AllControls(), true},
        {"NothingEnabled", Ini({}), {}, {}, false},
        {"OnlyControls", Ini({"DisableMovement", "DisableTogglePOV"}), {}, {0, 12}, true},
        // The missing "3" ends the list.
        {"CustomUpToTheFirstGap",
         Ini({},
             "1 = HUDMovieBaseInstance.Health\n2 = HUDMovieBaseInstance.Stamina\n"
             "4 = HUDMovieBaseInstance.Magica\n"),
         {"Health", "Stamina"},
         {},
         true},
        {"CustomElementNotInTheMovie", Ini({}, "1 = HUDMovieBaseInstance.Nowhere\n"), {}, {}, true},
        // Held once, so written once when hiding and once when restoring.
        {"CustomDuplicatingATableElement", "[Custom]\n1 = HUDMovieBaseInstance.Health\n",
         DefaultElements(), defaultControls, true},
    };
}

void PrintTo(const HideCase& c, std::ostream* out) {
    *out << c.name;
}

class HideAndRestore : public HudManager, public testing::WithParamInterface<HideCase> {};

TEST_P(HideAndRestore, ChangeExactlyWhatTheConfigurationNamesAndGiveItBack) {
    const HideCase& c = GetParam();
    Build(c.ini);
    VaryTheMovie();
    game.SetControl(2, false);  // disabled by the game itself
    const Movie before = game.Variables();

    EXPECT_EQ(Hud().Hide(), c.acts);
    EXPECT_TRUE(Hud().IsHidden());
    EXPECT_EQ(game.Variables(), Zeroed(before, c.hidden));
    EXPECT_EQ(game.MovieWrites(), 3 * c.hidden.size());
    const bool managesSprint = std::ranges::binary_search(c.disabled, 2);
    std::vector<int> disabled = c.disabled;
    if (!managesSprint) {
        disabled.push_back(2);
        std::ranges::sort(disabled);
    }
    EXPECT_EQ(DisabledControls(), disabled);

    EXPECT_EQ(Hud().Restore(), c.acts);
    EXPECT_FALSE(Hud().IsHidden());
    EXPECT_EQ(game.Variables(), before);
    EXPECT_EQ(game.MovieWrites(), 6 * c.hidden.size());
    // Restoring enables every control it manages, also the one the game had disabled before;
    // the others stay as the game left them.
    EXPECT_EQ(DisabledControls(), managesSprint ? std::vector<int>{} : std::vector<int>{2});
    EXPECT_TRUE(Warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Configurations, HideAndRestore, testing::ValuesIn(HideCases()),
                         [](const testing::TestParamInfo<HideCase>& named) {
                             return std::string(named.param.name);
                         });

TEST_F(HudManager, HideWhileHiddenReadsNothingAndWritesNothing) {
    Build();
    VaryTheMovie();
    const Movie before = game.Variables();
    ASSERT_TRUE(Hud().Hide());
    const std::size_t writes = game.MovieWrites();

    // Reading the configuration again would now throw.
    instance->config->GetOption("HUD", "HideHealth").value =
        std::make_unique<Plugin::Config::Option::StringValue>();
    EXPECT_FALSE(Hud().Hide());
    EXPECT_TRUE(Hud().IsHidden());
    EXPECT_EQ(game.MovieWrites(), writes);

    // The values saved by the first hiding are still the ones given back.
    EXPECT_TRUE(Hud().Restore());
    EXPECT_EQ(game.Variables(), before);
}

TEST_F(HudManager, RestoreOutsideHidingTouchesNothing) {
    Build();
    game.SetControl(3, false);
    EXPECT_FALSE(Hud().Restore());
    EXPECT_FALSE(Hud().IsHidden());
    EXPECT_EQ(game.MovieWrites(), 0u);
    EXPECT_EQ(DisabledControls(), std::vector<int>{3});

    ASSERT_TRUE(Hud().Hide());
    ASSERT_TRUE(Hud().Restore());
    const std::size_t writes = game.MovieWrites();
    game.SetControl(3, false);
    EXPECT_FALSE(Hud().Restore());
    EXPECT_EQ(game.MovieWrites(), writes);
    EXPECT_EQ(DisabledControls(), std::vector<int>{3});
}

// Values that hiding must leave as they are, and that count as held all the same.
class LeftAlone : public HudManager, public testing::WithParamInterface<bool> {};

TEST_P(LeftAlone, ValuesThatAreNotPositiveNumbersStayButAreHeldUntilRestore) {
    const std::vector<std::pair<std::string, std::optional<sim::Value>>> leftAlone = {
        {ScalePath("Health", "_xscale"), 0.0},
        {ScalePath("Health", "_yscale"), -100.0},
        {ScalePath("Stamina", "_xscale"), true},
        {ScalePath("Magica", "_zscale"), std::string("100")},
        {ScalePath("Crosshair", "_yscale"), std::nullopt},
    };
    Build();
    game.SetManagedNumbers(GetParam());
    for (const auto& [path, value] : leftAlone) {
        game.SetVariable(path, value);
    }
    const Movie before = game.Variables();
    Movie hidden = Zeroed(before, DefaultElements());
    for (const auto& [path, value] : leftAlone) {
        if (value) {
            hidden[path] = *value;
        } else {
            hidden.erase(path);
        }
    }

    ASSERT_TRUE(Hud().Hide());
    EXPECT_EQ(game.Variables(), hidden);
    EXPECT_EQ(game.LiveManagedValues(), 0u);
    for (const auto& [path, value] : leftAlone) {
        EXPECT_TRUE(test::HudHolds(Hud(), path.c_str())) << path;
    }

    ASSERT_TRUE(Hud().Restore());
    EXPECT_EQ(game.Variables(), before);
    EXPECT_EQ(game.MovieWrites(), 2 * (3 * DefaultElements().size() - leftAlone.size()));
    EXPECT_EQ(game.LiveManagedValues(), 0u);
    for (const auto& [path, value] : leftAlone) {
        EXPECT_FALSE(test::HudHolds(Hud(), path.c_str())) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, LeftAlone, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& named) {
                             return named.param ? "Managed" : "Plain";
                         });

// A script's write is dropped for exactly the path of a held variable, and only the HUD's own
// name, exactly, is the HUD menu's.
TEST_F(HudManager, HeldPathsAndTheHudMenuAreMatchedExactly) {
    struct Case {
        std::string path;
        bool whileHidden;
    };
    const std::string health = ScalePath("Health", "_xscale");
    const Case cases[] = {
        {health, true},
        {ScalePath("TutorialLockInstance.TutorialHintsInstance", "_zscale"), true},
        {"_root.hudmoviebaseinstance.health._xscale", false},
        {"_root.HUDMovieBaseInstance.Health", false},
        {health + " ", false},
        // Shown by default.
        {ScalePath("MessagesBlock", "_xscale"), false},
    };

    Build();
    for (const Case& c : cases) {
        EXPECT_FALSE(test::HudHolds(Hud(), c.path.c_str())) << c.path;
    }
    ASSERT_TRUE(Hud().Hide());
    for (const Case& c : cases) {
        EXPECT_EQ(test::HudHolds(Hud(), c.path.c_str()), c.whileHidden) << c.path;
    }
    ASSERT_TRUE(Hud().Restore());
    for (const Case& c : cases) {
        EXPECT_FALSE(test::HudHolds(Hud(), c.path.c_str())) << c.path;
    }

    for (const auto& [menu, isHud] : std::vector<std::pair<const char*, bool>>{
             {"HUD Menu", true},
             {"hud menu", false},
             {"HUD Menu ", false},
             {"HUD", false},
             {"Console", false},
             {nullptr, false},
         }) {
        EXPECT_EQ(Plugin::HUD::IsHudMenu(menu), isHud) << (menu ? menu : "null");
    }
}

// true: the whole instance goes; false: only its HUD manager.
class DestroyedWhileHidden : public HudManager, public testing::WithParamInterface<bool> {};

TEST_P(DestroyedWhileHidden, RestoresFirst) {
    Build();
    VaryTheMovie();
    const Movie before = game.Variables();
    ASSERT_TRUE(Hud().Hide());
    ASSERT_NE(game.Variables(), before);
    ASSERT_FALSE(DisabledControls().empty());

    if (GetParam()) {
        instance.reset();
    } else {
        instance->hud.reset();
    }
    EXPECT_EQ(game.Variables(), before);
    EXPECT_TRUE(DisabledControls().empty());
}

INSTANTIATE_TEST_SUITE_P(Owner, DestroyedWhileHidden, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& named) {
                             return named.param ? "Instance" : "ManagerOnly";
                         });

const std::string movieWarning = test::Logged(test::logLines.hudMovieMissingAtStart);
const std::string controlsWarning = test::Logged(test::logLines.controlsMissingAtStart);
const std::string keptValuesWarning = test::Logged(
    test::logLines.hudValuesKept, static_cast<unsigned long>(test::ScalesHiddenByDefault()));
const std::string keptControlsWarning = test::Logged(
    test::logLines.controlsKept, static_cast<unsigned long>(test::OnByDefault("Controls")));

// true: the game has no menu registry; false: the registry has no HUD movie.
class MovieMissing : public HudManager, public testing::WithParamInterface<bool> {
protected:
    void SetMovieThere(bool there) {
        if (GetParam()) {
            game.SetMenuRegistryPresent(there);
        } else {
            game.SetHudMoviePresent(there);
        }
    }
};

TEST_P(MovieMissing, HideGivesUpOnTheMovieAfterASecondAndStillDisablesTheControls) {
    Build();
    const Movie before = game.Variables();
    SetMovieThere(false);

    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(Hud().Hide());
    const Clock::duration waited = Clock::now() - start;
    EXPECT_GE(waited, 900ms);
    EXPECT_LT(waited, 5s);
    EXPECT_TRUE(Hud().IsHidden());
    EXPECT_EQ(Warnings(), std::vector<std::string>{movieWarning});
    EXPECT_EQ(game.MovieWrites(), 0u);
    EXPECT_EQ(DisabledControls(), defaultControls);

    // Nothing was saved, so nothing is written back once the movie is there.
    SetMovieThere(true);
    EXPECT_TRUE(Hud().Restore());
    EXPECT_EQ(game.MovieWrites(), 0u);
    EXPECT_EQ(game.Variables(), before);
    EXPECT_TRUE(DisabledControls().empty());
}

TEST_P(MovieMissing, HideWaitsForTheMovieToAppear) {
    Build();
    VaryTheMovie();
    const Movie before = game.Variables();
    SetMovieThere(false);
    std::thread appear([this] {
        std::this_thread::sleep_for(50ms);
        SetMovieThere(true);
    });

    const bool hid = Hud().Hide();
    appear.join();
    EXPECT_TRUE(hid);
    EXPECT_EQ(game.Variables(), Zeroed(before, DefaultElements()));
    EXPECT_EQ(DisabledControls(), defaultControls);
    EXPECT_TRUE(Warnings().empty());

    EXPECT_TRUE(Hud().Restore());
    EXPECT_EQ(game.Variables(), before);
}

TEST_P(MovieMissing, OnlyControlsNeedNoMovie) {
    Build(Ini({"DisableLook", "DisableRun"}));
    SetMovieThere(false);

    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(Hud().Hide());
    EXPECT_EQ(DisabledControls(), (std::vector<int>{1, 10}));
    EXPECT_TRUE(Hud().Restore());
    EXPECT_LT(Clock::now() - start, 500ms);
    EXPECT_TRUE(DisabledControls().empty());
    EXPECT_TRUE(Warnings().empty());
}

// The movie gone when the scene ends: every saved value stays held, scripts cannot write over
// it, and each later Restore tries again until the movie is back. Never is the hiding value
// taken for a saved one.
TEST_P(MovieMissing, RestoreKeepsTheSavedValuesUntilTheMovieIsBack) {
    Build();
    VaryTheMovie();
    const Movie before = game.Variables();
    const std::string healthY = ScalePath("Health", "_yscale");
    ASSERT_TRUE(Hud().Hide());
    const Movie hidden = game.Variables();
    const std::size_t hidingWrites = game.MovieWrites();
    SetMovieThere(false);

    for (int attempt = 1; attempt <= 2; ++attempt) {
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(Hud().Restore());
        const Clock::duration waited = Clock::now() - start;
        EXPECT_GE(waited, 900ms);
        EXPECT_LT(waited, 5s);
        EXPECT_TRUE(Hud().IsHidden());
        EXPECT_EQ(game.MovieWrites(), hidingWrites);
        // The controls were there: they are back on.
        EXPECT_TRUE(DisabledControls().empty());
        // One warning for each attempt.
        EXPECT_EQ(Warnings(), std::vector<std::string>(attempt, keptValuesWarning));
    }

    SetMovieThere(true);
    EXPECT_EQ(game.Variables(), hidden);
    // Still held: a script's write to it is dropped.
    EXPECT_TRUE(test::HudHolds(Hud(), healthY.c_str()));
    EXPECT_TRUE(Hud().Restore());
    EXPECT_FALSE(Hud().IsHidden());
    EXPECT_FALSE(test::HudHolds(Hud(), healthY.c_str()));
    EXPECT_EQ(game.Variables(), before);
    EXPECT_EQ(Warnings().size(), 2u);
    EXPECT_FALSE(Hud().Restore());
}

// A variable that hiding never overwrote has nothing to give back, so only those that it did
// overwrite wait for the movie.
TEST_P(MovieMissing, OnlyOverwrittenVariablesWaitForTheMovie) {
    Build(Ini({"HideHealth"}, "1 = NotInTheMovie\n"));
    game.SetVariable(ScalePath("Health", "_zscale"), 0.0);
    const Movie before = game.Variables();
    ASSERT_TRUE(Hud().Hide());
    SetMovieThere(false);

    EXPECT_TRUE(Hud().Restore());
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{test::Logged(test::logLines.hudValuesKept, 2ul)});

    SetMovieThere(true);
    EXPECT_TRUE(test::HudHolds(Hud(), ScalePath("Health", "_xscale").c_str()));
    EXPECT_FALSE(test::HudHolds(Hud(), ScalePath("Health", "_zscale").c_str()));
    EXPECT_FALSE(test::HudHolds(Hud(), "_root.NotInTheMovie._xscale"));
    EXPECT_TRUE(Hud().Restore());
    EXPECT_EQ(game.Variables(), before);
}

// Destroyed while a restore waits for the movie, the manager gives back what it can.
TEST_P(MovieMissing, DestroyingTheManagerCompletesAWaitingRestore) {
    Build();
    VaryTheMovie();
    const Movie before = game.Variables();
    ASSERT_TRUE(Hud().Hide());
    SetMovieThere(false);
    ASSERT_TRUE(Hud().Restore());
    ASSERT_TRUE(Hud().IsHidden());

    SetMovieThere(true);
    instance->hud.reset();
    EXPECT_EQ(game.Variables(), before);
}

INSTANTIATE_TEST_SUITE_P(Where, MovieMissing, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& named) {
                             return named.param ? "NoMenuRegistry" : "NoHudMovie";
                         });

// The control set missing when the scene starts: nothing is disabled, so the end enables
// nothing and keeps nothing to enable, whether the set came back during the scene (and the game
// disabled activate and sneak meanwhile, as a cutscene does) or is still missing.
class ControlSetMissingAtTheStart : public HudManager, public testing::WithParamInterface<bool> {};

TEST_P(ControlSetMissingAtTheStart, TheEndLeavesTheControlsAsTheGameSetThem) {
    const bool backDuringTheScene = GetParam();
    Build();
    VaryTheMovie();
    const Movie before = game.Variables();
    game.SetControl(2, false);
    game.SetControlSetPresent(false);

    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(Hud().Hide());
    const Clock::duration waited = Clock::now() - start;
    // One wait for the whole hiding, not one for each control.
    EXPECT_GE(waited, 900ms);
    EXPECT_LT(waited, 5s);
    EXPECT_EQ(Warnings(), std::vector<std::string>{controlsWarning});
    EXPECT_EQ(game.Variables(), Zeroed(before, DefaultElements()));
    EXPECT_EQ(DisabledControls(), std::vector<int>{2});

    std::vector<int> gameDisabled = {2};
    if (backDuringTheScene) {
        game.SetControlSetPresent(true);
        game.SetControl(6, false);
        game.SetControl(11, false);
        gameDisabled = {2, 6, 11};
    }
    EXPECT_TRUE(Hud().Restore());
    EXPECT_FALSE(Hud().IsHidden());
    EXPECT_EQ(game.Variables(), before);
    EXPECT_EQ(Warnings(), std::vector<std::string>{controlsWarning});

    // Nor does a later end or load find anything to enable.
    game.SetControlSetPresent(true);
    EXPECT_FALSE(Hud().Restore());
    EXPECT_EQ(DisabledControls(), gameDisabled);
}

INSTANTIATE_TEST_SUITE_P(ThenTheSet, ControlSetMissingAtTheStart, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& named) {
                             return named.param ? "BackDuringTheScene" : "StillMissingAtTheEnd";
                         });

// Handlers missing from a control set that is there when the scene starts: the others are
// disabled, and the one warning names by their INI keys those left as the game sets them. The
// start waits one second for them, however many are missing and whatever else is missing too;
// the end enables what the start disabled and nothing else, also once the missing handlers are
// back and the game disabled them meanwhile.
struct MissingHandlersCase {
    const char* name;
    std::string ini;  // empty: no INI file
    std::vector<int> missing;
    bool movieMissingToo;
    std::vector<std::string> warnings;
};

std::vector<MissingHandlersCase> MissingHandlersCases() {
    const auto missing = [](const char* keys) {
        return test::Logged(test::logLines.handlersMissingAtStart, keys);
    };
    return {
        {"One", "", {2}, false, {missing("DisableSprint")}},
        {"Two", "", {2, 7}, false, {missing("DisableSprint, DisableJump")}},
        {"NotConfiguredOnesDoNotCount", "", {0, 1, 4, 9}, false, {missing("DisableAttackBlock")}},
        {"AllOfThem",
         Ini(AllOptions()),
         AllControls(),
         false,
         {missing("DisableMovement, DisableLook, DisableSprint, DisableReadyWeapon, "
                  "DisableAutoMove, DisableToggleRun, DisableActivate, DisableJump, DisableShout, "
                  "DisableAttackBlock, DisableRun, DisableSneak, DisableTogglePOV")}},
        {"AndTheMovie", "", {11}, true, {movieWarning, missing("DisableSneak")}},
    };
}

void PrintTo(const MissingHandlersCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingHandlersAtTheStart : public HudManager,
                                  public testing::WithParamInterface<MissingHandlersCase> {};

TEST_P(MissingHandlersAtTheStart, AreNamedAndLeftAsTheGameSetsThem) {
    const MissingHandlersCase& c = GetParam();
    Build(c.ini);
    const Movie before = game.Variables();
    for (const int index : c.missing) {
        game.controls.SetMissing(index, true);
    }
    game.SetHudMoviePresent(!c.movieMissingToo);
    std::vector<int> disabled;
    for (const int index : c.ini.empty() ? defaultControls : AllControls()) {
        if (std::ranges::find(c.missing, index) == c.missing.end()) {
            disabled.push_back(index);
        }
    }

    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(Hud().Hide());
    const Clock::duration waited = Clock::now() - start;
    EXPECT_GE(waited, 900ms);
    EXPECT_LT(waited, 1900ms);
    EXPECT_EQ(Warnings(), c.warnings);
    EXPECT_EQ(DisabledControls(), disabled);

    // Back during the scene, and disabled by the game, as a cutscene does.
    game.SetHudMoviePresent(true);
    for (const int index : c.missing) {
        game.SetControl(index, false);
    }
    EXPECT_TRUE(Hud().Restore());
    EXPECT_FALSE(Hud().IsHidden());
    EXPECT_EQ(game.Variables(), before);
    EXPECT_EQ(DisabledControls(), c.missing);
    EXPECT_EQ(Warnings(), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Handlers, MissingHandlersAtTheStart,
                         testing::ValuesIn(MissingHandlersCases()),
                         [](const testing::TestParamInfo<MissingHandlersCase>& named) {
                             return std::string(named.param.name);
                         });

// The control set gone when the scene ends: the movie is given back, and the controls stay
// recorded until a later Restore finds them.
TEST_F(HudManager, RestoreKeepsTheControlsUntilTheControlSetIsBack) {
    Build();
    VaryTheMovie();
    const Movie before = game.Variables();
    ASSERT_TRUE(Hud().Hide());
    game.SetControlSetPresent(false);

    EXPECT_TRUE(Hud().Restore());
    EXPECT_TRUE(Hud().IsHidden());
    EXPECT_EQ(game.Variables(), before);
    EXPECT_FALSE(test::HudHolds(Hud(), ScalePath("Health", "_xscale").c_str()));
    EXPECT_EQ(DisabledControls(), defaultControls);
    EXPECT_EQ(Warnings(), std::vector<std::string>{keptControlsWarning});

    game.SetControlSetPresent(true);
    const std::size_t writes = game.MovieWrites();
    EXPECT_TRUE(Hud().Restore());
    EXPECT_FALSE(Hud().IsHidden());
    EXPECT_TRUE(DisabledControls().empty());
    EXPECT_EQ(game.MovieWrites(), writes);
    EXPECT_EQ(game.Variables(), before);
}

TEST_F(HudManager, ConfigurationErrorLeavesHideWithTheLockAndTheUseGivenBack) {
    Build();
    const Movie before = game.Variables();
    // Read after "HideHealth", whose variables are held by then.
    instance->config->GetOption("HUD", "HideStamina").value =
        std::make_unique<Plugin::Config::Option::StringValue>();

    EXPECT_THROW(Hud().Hide(), Plugin::Config::Option::TypeError);
    EXPECT_TRUE(Hud().IsHidden());
    EXPECT_EQ(game.MovieWrites(), 0u);
    EXPECT_TRUE(DisabledControls().empty());

    // The HUD lock is re-entrant, so only another thread shows whether it was left held; and
    // the destructor waits for every use to be given back. Either fault would block this
    // program for good, so it stops at once.
    bool hidden = false;
    test::FinishesWithin(
        2s, [&] { hidden = Hud().IsHidden(); },
        "IsHidden after the failed Hide (the HUD lock left held?)");
    EXPECT_TRUE(hidden);
    test::FinishesWithin(
        2s, [&] { instance->hud.reset(); },
        "Destroying the manager after the failed Hide (a use left held?)");
    EXPECT_EQ(game.Variables(), before);
}

TEST_F(HudManager, ACustomEntryOfTheWrongKindEndsTheList) {
    Build(Ini({},
              "1 = HUDMovieBaseInstance.Health\n2 = HUDMovieBaseInstance.Stamina\n"
              "3 = HUDMovieBaseInstance.Magica\n"));
    instance->config->GetOption("Custom", "2").value =
        std::make_unique<Plugin::Config::Option::BoolValue>();
    const Movie before = game.Variables();

    EXPECT_TRUE(Hud().Hide());
    EXPECT_EQ(game.Variables(), Zeroed(before, {"Health"}));
    EXPECT_TRUE(Hud().Restore());
    EXPECT_EQ(game.Variables(), before);
}

}  // namespace
