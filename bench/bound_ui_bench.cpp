// A script's UI.GetFloat through the binding itself, over the game laid out in memory
// (bound_game.h), with the HUD confirmed and with it closed, against the same call through the
// simulated table. Each run checks that its reads went where it claims: the movie's value read
// through the binding's path, or, with the HUD closed, no movie reached and no fact found wrong.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bound_game.h"
#include "bench/exported_table.h"
#include "bench/figure.h"
#include "bench/plugin_world.h"
#include "bench/script_call.h"
#include "host/game_table.h"
#include "sim/game.h"

namespace bench {
namespace {

using Ref = StringCache::Ref;

constexpr const char* readPath = "_root.HUDMovieBaseInstance.Health._alpha";
constexpr float movieValue = 42.5f;

// The plug-in running as the other benchmarks run it, the HUD's movie holding `movieValue` at
// `readPath`; the override the registry holds.
GetFloatNative StartWithMovieValue() {
    RunPlugin(AllHudIni(0));
    sim::Game::Get().SetVariable(readPath, static_cast<double>(movieValue));
    return UiNative<GetFloatNative>("GetFloat");
}

// Reads the HUD's variable over and over; answers the last read.
float ReadLoop(benchmark::State& state, GetFloatNative native, const Ref& menuName,
               const Ref& targetPath) {
    const GetFloatNative getFloat = ThroughItsPointer(native);
    float read = -1.0f;
    for (auto _ : state) {
        read = getFloat(nullptr, menuName, targetPath);
        benchmark::DoNotOptimize(read);
    }
    return read;
}

void BoundGetFloat(benchmark::State& state, bool hudOpen) {
    const GetFloatNative getFloat = StartWithMovieValue();
    BoundGame& game = BoundGame::Get();
    const GameTableInUse bound(game.Table());
    const Ref menuName("HUD Menu");
    const Ref targetPath(readPath);
    game.SetHudOpen(hudOpen);
    const std::uint64_t readsBefore = game.MovieReads();
    const float read = ReadLoop(state, getFloat, menuName, targetPath);
    const std::uint64_t loopReads = game.MovieReads() - readsBefore;
    // Every read of the loop reached the movie through the binding, or none did while the HUD was
    // closed; then one read with the HUD open must, so that a closed HUD cannot hide a table that
    // finds nothing. Either way the binding found every fact as it expects.
    game.SetHudOpen(true);
    const bool openReadAnswers = getFloat(nullptr, menuName, targetPath) == movieValue &&
                                 game.MovieReads() == readsBefore + loopReads + 1;
    const auto expectedReads = static_cast<std::uint64_t>(hudOpen ? state.iterations() : 0);
    if (read != (hudOpen ? movieValue : 0.0f) || loopReads != expectedReads || !openReadAnswers ||
        GameMismatch() != nullptr) {
        state.SkipWithError("the reads did not go through the binding as built");
    }
}

void SimulatedGetFloat(benchmark::State& state) {
    const GetFloatNative getFloat = StartWithMovieValue();
    const Ref menuName("HUD Menu");
    const Ref targetPath(readPath);
    if (ReadLoop(state, getFloat, menuName, targetPath) != movieValue) {
        state.SkipWithError("the reads did not answer what the movie holds");
    }
}

BENCHMARK_CAPTURE(BoundGetFloat, HudConfirmed, true);
BENCHMARK_CAPTURE(BoundGetFloat, HudClosed, false);
BENCHMARK(SimulatedGetFloat);

using Measure = Figure::Measure;

const int figures[] = {
    AddFigure({"UI.GetFloat.binding.closed-HUD.vs-confirmed", "BoundGetFloat/HudClosed",
               "BoundGetFloat/HudConfirmed", Measure::CpuTime, 1.10}),
    AddFigure({"UI.GetFloat.binding.vs-simulated-table", "BoundGetFloat/HudConfirmed",
               "SimulatedGetFloat", Measure::CpuTime, 1.20}),
};

}  // namespace
}  // namespace bench
