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
#include "host/game_table.h"
#include "host/sim/game.h"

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

// Reads the HUD's variable over and over; the last read must answer `expected`.
void ReadLoop(benchmark::State& state, GetFloatNative getFloat, float expected) {
    const Ref menuName("HUD Menu");
    const Ref targetPath(readPath);
    float read = -1.0f;
    for (auto _ : state) {
        read = getFloat(nullptr, menuName, targetPath);
        benchmark::DoNotOptimize(read);
    }
    if (read != expected) {
        state.SkipWithError("the reads did not answer what the movie holds");
    }
}

void BoundGetFloat(benchmark::State& state, bool hudOpen) {
    const GetFloatNative getFloat = StartWithMovieValue();
    BoundGame& game = BoundGame::Get();
    game.SetHudOpen(hudOpen);
    const std::uint64_t readsBefore = game.MovieReads();
    {
        const GameTableInUse bound(game.Table());
        ReadLoop(state, getFloat, hudOpen ? movieValue : 0.0f);
    }
    // Every read reached the movie through the binding's table, or none did while the HUD was
    // closed; either way the binding found every fact as it expects.
    const std::uint64_t movieReads = game.MovieReads() - readsBefore;
    const auto expectedReads = static_cast<std::uint64_t>(hudOpen ? state.iterations() : 0);
    if (movieReads != expectedReads || GameMismatch() != nullptr) {
        state.SkipWithError("the reads did not go through the binding as built");
    }
}

void SimulatedGetFloat(benchmark::State& state) {
    ReadLoop(state, StartWithMovieValue(), movieValue);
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
