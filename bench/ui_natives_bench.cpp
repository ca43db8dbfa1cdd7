// The UI natives as scripts call them: the plug-in's overrides against their floors (the same
// work through the game table inside the locks they must take) and against the game's own
// natives on the same movie, and the held-check against a write while nothing is hidden.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "bench/figure.h"
#include "bench/plugin_world.h"
#include "bench/required_getter_locks.h"
#include "bench/required_setter_locks.h"
#include "bench/script_call.h"
#include "sim/game.h"

namespace bench {
namespace {

using Ref = StringCache::Ref;

constexpr int customElements = 10;
constexpr const char* heldPath = "_root.HUDMovieBaseInstance.Health._xscale";
// A HUD variable that no element of the table or the custom section names.
constexpr const char* unheldPath = "_root.HUDMovieBaseInstance.Health._alpha";

// The plug-in running with every element of the table and ten custom elements held, or with
// nothing hidden. The registry holds the overrides afterwards.
void RunWithEveryElement(bool hidden) {
    RunPlugin(AllHudIni(customElements));
    for (int number = 1; number <= customElements; ++number) {
        sim::Game::Get().SetVariable(CustomScalePath(number), 100.0);
    }
    if (hidden) {
        HideNow();
    }
}

// The game's own native, taken from the registry before the plug-in replaced it.
template <class Native>
Native GameNative(const char* name) {
    RunGameAlone();
    return UiNative<Native>(name);
}

// Writes 1 to 100 over and over; afterwards the variable holds the last value written, or,
// where the writes are `dropped`, the 0 that hiding left there. Anything else means the loop
// measured some other work.
void SetFloatLoop(benchmark::State& state, SetFloatNative native, const char* menu,
                  const char* path, bool dropped) {
    const SetFloatNative setFloat = ThroughItsPointer(native);
    const Ref menuName(menu);
    const Ref targetPath(path);
    float value = 1.0f;
    float written = 0.0f;
    for (auto _ : state) {
        setFloat(nullptr, menuName, targetPath, value);
        written = value;
        value = value < 100.0f ? value + 1.0f : 1.0f;
    }
    sim::Menus& menus = sim::Game::Get().menus;
    const std::string_view name(menu);
    const std::optional<sim::Value> held =
        (name == "HUD Menu" ? menus.Hud() : menus.Journal()).Get(path);
    const double expected = dropped ? 0.0 : static_cast<double>(written);
    if (!held || *held != sim::Value(expected)) {
        state.SkipWithError("the writes did not end as they should");
    }
}

void OverrideSetFloat(benchmark::State& state, bool hidden, const char* menu, const char* path) {
    RunWithEveryElement(hidden);
    const bool dropped =
        hidden && std::string_view(menu) == "HUD Menu" && std::string_view(path) == heldPath;
    SetFloatLoop(state, UiNative<SetFloatNative>("SetFloat"), menu, path, dropped);
}

void GameSetFloat(benchmark::State& state, const char* menu, const char* path) {
    const auto setFloat = GameNative<SetFloatNative>("SetFloat");
    RunWithEveryElement(true);
    SetFloatLoop(state, setFloat, menu, path, false);
}

// The game's native inside the locks the override must take for the path written.
void GameSetFloatWithRequiredLocks(benchmark::State& state, const char* menu, const char* path) {
    UseGameSetFloat(GameNative<SetFloatNative>("SetFloat"));
    RunWithEveryElement(true);
    const bool hudMenu = std::string_view(menu) == "HUD Menu";
    SetFloatLoop(state, hudMenu ? GameSetFloatInHudLocks : GameSetFloatInMovieLock, menu, path,
                 false);
}

// The write the override must make through the game table inside the locks it must take for
// the path written, without the held-check: the floor of every setter's goal.
void SeamSetFloat(benchmark::State& state, const char* menu, const char* path) {
    RunWithEveryElement(true);
    const bool hudMenu = std::string_view(menu) == "HUD Menu";
    SetFloatLoop(state, hudMenu ? SeamSetFloatInHudLocks : SeamSetFloatInMovieLock, menu, path,
                 false);
}

// Reads the held scale over and over; every read must answer the 0 that hiding left there.
void GetFloatLoop(benchmark::State& state, GetFloatNative native) {
    const GetFloatNative getFloat = ThroughItsPointer(native);
    const Ref menuName("HUD Menu");
    const Ref targetPath(heldPath);
    float read = -1.0f;
    for (auto _ : state) {
        read = getFloat(nullptr, menuName, targetPath);
        benchmark::DoNotOptimize(read);
    }
    if (read != 0.0f) {
        state.SkipWithError("the reads did not answer what the movie holds");
    }
}

void OverrideGetFloat(benchmark::State& state) {
    RunWithEveryElement(true);
    GetFloatLoop(state, UiNative<GetFloatNative>("GetFloat"));
}

void GameGetFloat(benchmark::State& state) {
    const auto getFloat = GameNative<GetFloatNative>("GetFloat");
    RunWithEveryElement(true);
    GetFloatLoop(state, getFloat);
}

BENCHMARK_CAPTURE(OverrideSetFloat, HeldWhileHidden, true, "HUD Menu", heldPath);
BENCHMARK_CAPTURE(OverrideSetFloat, HeldPathWhileShown, false, "HUD Menu", heldPath);
BENCHMARK_CAPTURE(GameSetFloat, HeldPath, "HUD Menu", heldPath);
BENCHMARK_CAPTURE(OverrideSetFloat, OtherMenuWhileHidden, true, "Journal Menu", heldPath);
BENCHMARK_CAPTURE(GameSetFloat, OtherMenu, "Journal Menu", heldPath);
BENCHMARK_CAPTURE(GameSetFloatWithRequiredLocks, OtherMenu, "Journal Menu", heldPath);
BENCHMARK_CAPTURE(SeamSetFloat, OtherMenu, "Journal Menu", heldPath);
BENCHMARK_CAPTURE(OverrideSetFloat, UnheldWhileHidden, true, "HUD Menu", unheldPath);
BENCHMARK_CAPTURE(GameSetFloat, UnheldPath, "HUD Menu", unheldPath);
BENCHMARK_CAPTURE(GameSetFloatWithRequiredLocks, UnheldPath, "HUD Menu", unheldPath);
BENCHMARK_CAPTURE(SeamSetFloat, UnheldPath, "HUD Menu", unheldPath);
// The game's native inside the lock the override must take.
void GameGetFloatWithRequiredLock(benchmark::State& state) {
    UseGameGetFloat(GameNative<GetFloatNative>("GetFloat"));
    RunWithEveryElement(true);
    GetFloatLoop(state, GameGetFloatInMovieLock);
}

// The read the override must make through the game table inside MovieLock, and nothing else:
// the floor of the getters' goal.
void SeamGetFloat(benchmark::State& state) {
    RunWithEveryElement(true);
    GetFloatLoop(state, SeamGetFloatInMovieLock);
}

BENCHMARK(OverrideGetFloat);
BENCHMARK(GameGetFloat);
BENCHMARK(GameGetFloatWithRequiredLock);
BENCHMARK(SeamGetFloat);

using Measure = Figure::Measure;

// Each override's goal is set against its floor: the same write or read reached through the game
// table's calls, inside the locks the override must take. What the override costs over that is
// its own work alone, which a change in the game's own speed leaves as it is; the figures
// against the game's native, which calls the game directly, stay as reference.
constexpr double ownWorkGoal = 1.05;
constexpr const char* againstTheFloor =
    "the override against the game's native alone; its goal is set against the floor";

const int figures[] = {
    AddFigure({"UI.SetFloat.held-check", "OverrideSetFloat/HeldWhileHidden",
               "OverrideSetFloat/HeldPathWhileShown", Measure::CpuTime, 1.3}),
    AddFigure({.name = "UI.SetFloat.other-menu.vs-game",
               .subject = "OverrideSetFloat/OtherMenuWhileHidden",
               .baseline = "GameSetFloat/OtherMenu",
               .measure = Measure::CpuTime,
               .reference = againstTheFloor}),
    AddFigure({.name = "UI.SetFloat.other-menu.floor",
               .subject = "SeamSetFloat/OtherMenu",
               .baseline = "GameSetFloat/OtherMenu",
               .measure = Measure::CpuTime,
               .reference = "the write through the game table's three calls inside MovieLock, "
                            "the one lock another menu's write takes, against the game's native "
                            "alone"}),
    AddFigure({.name = "UI.SetFloat.other-menu.seam",
               .subject = "SeamSetFloat/OtherMenu",
               .baseline = "GameSetFloatWithRequiredLocks/OtherMenu",
               .measure = Measure::CpuTime,
               .reference = "the floor against the game's native inside the same lock: the game "
                            "table's three calls, which the game's native makes directly"}),
    AddFigure({"UI.SetFloat.other-menu.vs-floor", "OverrideSetFloat/OtherMenuWhileHidden",
               "SeamSetFloat/OtherMenu", Measure::CpuTime, ownWorkGoal}),
    AddFigure({"UI.SetFloat.held-HUD-variable.vs-game", "OverrideSetFloat/HeldWhileHidden",
               "GameSetFloat/HeldPath", Measure::CpuTime, 2.0}),
    AddFigure({.name = "UI.SetFloat.unheld-HUD-variable.vs-game",
               .subject = "OverrideSetFloat/UnheldWhileHidden",
               .baseline = "GameSetFloat/UnheldPath",
               .measure = Measure::CpuTime,
               .reference = againstTheFloor}),
    AddFigure({.name = "UI.SetFloat.unheld-HUD-variable.floor",
               .subject = "SeamSetFloat/UnheldPath",
               .baseline = "GameSetFloat/UnheldPath",
               .measure = Measure::CpuTime,
               .reference = "the write through the game table's three calls inside the locks a "
                            "HUD write must take (MovieLock inside the HUD lock with a use), "
                            "against the game's native alone"}),
    AddFigure({.name = "UI.SetFloat.unheld-HUD-variable.seam",
               .subject = "SeamSetFloat/UnheldPath",
               .baseline = "GameSetFloatWithRequiredLocks/UnheldPath",
               .measure = Measure::CpuTime,
               .reference = "the floor against the game's native inside the same locks"}),
    AddFigure({"UI.SetFloat.unheld-HUD-variable.vs-floor", "OverrideSetFloat/UnheldWhileHidden",
               "SeamSetFloat/UnheldPath", Measure::CpuTime, ownWorkGoal}),
    AddFigure({.name = "UI.GetFloat.vs-game",
               .subject = "OverrideGetFloat",
               .baseline = "GameGetFloat",
               .measure = Measure::CpuTime,
               .reference = againstTheFloor}),
    AddFigure({.name = "UI.GetFloat.floor",
               .subject = "SeamGetFloat",
               .baseline = "GameGetFloat",
               .measure = Measure::CpuTime,
               .reference = "the read through the game table's three calls inside MovieLock, the "
                            "one lock every read takes, against the game's native alone"}),
    AddFigure({.name = "UI.GetFloat.seam",
               .subject = "SeamGetFloat",
               .baseline = "GameGetFloatWithRequiredLock",
               .measure = Measure::CpuTime,
               .reference = "the floor against the game's native inside the same lock"}),
    AddFigure({"UI.GetFloat.vs-floor", "OverrideGetFloat", "SeamGetFloat", Measure::CpuTime,
               ownWorkGoal}),
};

}  // namespace
}  // namespace bench
