// Script threads writing at once: each calls the SetFloat override on a HUD variable of its
// own that hiding does not hold, while every element of the table is held. The rate is that of
// all threads together, from the moment they start to the moment the last one is done.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "bench/figure.h"
#include "bench/plugin_world.h"
#include "bench/required_setter_locks.h"
#include "bench/script_call.h"

namespace bench {
namespace {

constexpr int callsPerThread = 20000;
constexpr int repetitions = 30;
constexpr double minTime = 0.02;

// Eight threads are slowed by whatever else the machine runs far more than one is, and only
// ever slowed: many short repetitions, of which the best of each counts.
void AsBursts(benchmark::internal::Benchmark* burst) {
    burst->UseManualTime()->Repetitions(repetitions)->MinTime(minTime);
}

// The name the library reports for `name` on `threads` threads, registered as bursts.
std::string Burst(const char* name, int threads) {
    char text[160];
    std::snprintf(text, sizeof text, "%s/%d/min_time:%.3f/repeats:%d/manual_time", name, threads,
                  minTime, repetitions);
    return text;
}

void StartHidden(const benchmark::State&) {
    RunPlugin(AllHudIni(10));
    HideNow();
}

void ScriptThreadCalls(SetFloatNative native, int thread) {
    const SetFloatNative setFloat = ThroughItsPointer(native);
    const StringCache::Ref menu("HUD Menu");
    const StringCache::Ref path(("_root.ScriptThread" + std::to_string(thread) + ".Value").c_str());
    for (int call = 0; call < callsPerThread; ++call) {
        setFloat(nullptr, menu, path, static_cast<float>(call));
    }
}

void RunConcurrentSetters(benchmark::State& state, SetFloatNative setFloat) {
    const auto threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::latch ready(threads + 1);
        std::atomic<bool> go{false};
        std::vector<std::jthread> workers;
        for (int thread = 0; thread < threads; ++thread) {
            workers.emplace_back([&, thread] {
                ready.count_down();
                while (!go.load(std::memory_order_acquire)) {
                    std::this_thread::yield();
                }
                ScriptThreadCalls(setFloat, thread);
            });
        }
        ready.arrive_and_wait();
        const auto begin = std::chrono::steady_clock::now();
        go.store(true, std::memory_order_release);
        workers.clear();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * threads *
                            callsPerThread);
}

void ConcurrentSetters(benchmark::State& state) {
    RunConcurrentSetters(state, UiNative<SetFloatNative>("SetFloat"));
}

// The same burst through the game's own native, without the plug-in: what eight threads writing
// one movie cost the game itself.
void GameConcurrentSetters(benchmark::State& state) {
    RunGameAlone();
    RunConcurrentSetters(state, UiNative<SetFloatNative>("SetFloat"));
}

// The game's own native inside the locks the override takes for these writes, every thread
// meeting the others on them.
void GameConcurrentSettersInLocks(benchmark::State& state) {
    RunGameAlone();
    UseGameSetFloat(UiNative<SetFloatNative>("SetFloat"));
    RunConcurrentSetters(state, GameSetFloatInHudLocks);
}

// The same writes through the game table's calls inside those locks: the floor of the plug-in's
// burst.
void SeamConcurrentSettersInLocks(benchmark::State& state) {
    RunConcurrentSetters(state, SeamSetFloatInHudLocks);
}

BENCHMARK(ConcurrentSetters)->Setup(StartHidden)->Apply(AsBursts)->Arg(1)->Arg(8);
BENCHMARK(GameConcurrentSetters)->Apply(AsBursts)->Arg(1)->Arg(8);
BENCHMARK(GameConcurrentSettersInLocks)->Apply(AsBursts)->Arg(8);
BENCHMARK(SeamConcurrentSettersInLocks)->Setup(StartHidden)->Apply(AsBursts)->Arg(8);
// The floor once more, under another name: how far two measurements of the same work stray
// from each other in this run.
BENCHMARK(SeamConcurrentSettersInLocks)
    ->Name("SeamConcurrentSettersInLocksAgain")
    ->Setup(StartHidden)
    ->Apply(AsBursts)
    ->Arg(8);

const int figures[] = {
    AddFigure({.name = "UI.setters.8-threads-vs-1",
               .subject = Burst("ConcurrentSetters", 8),
               .baseline = Burst("ConcurrentSetters", 1),
               .measure = Figure::Measure::Rate,
               .statistic = Figure::Statistic::Best,
               .reference = "eight threads meet on the locks every setter takes; the goal is set "
                            "against the floor"}),
    AddFigure({.name = "UI.setters.8-threads.floor-vs-itself",
               .subject = Burst("SeamConcurrentSettersInLocksAgain", 8),
               .baseline = Burst("SeamConcurrentSettersInLocks", 8),
               .measure = Figure::Measure::Rate,
               .statistic = Figure::Statistic::Best,
               .reference = "the floor against itself: how far this run's contention figures "
                            "stray"}),
    AddFigure({.name = "UI.setters.8-threads.seam",
               .subject = Burst("SeamConcurrentSettersInLocks", 8),
               .baseline = Burst("GameConcurrentSettersInLocks", 8),
               .measure = Figure::Measure::Rate,
               .statistic = Figure::Statistic::Best,
               .reference = "the floor against the game's native inside the same locks"}),
    // The plug-in's own work, like the single calls' (ui_natives_bench.cpp), against the same
    // writes through the game table inside the same locks.
    AddFigure({"UI.setters.8-threads.vs-floor", Burst("ConcurrentSetters", 8),
               Burst("SeamConcurrentSettersInLocks", 8), Figure::Measure::Rate, 0.95, true,
               Figure::Statistic::Best}),
    AddFigure({.name = "UI.setters.8-threads-vs-1.game-alone",
               .subject = Burst("GameConcurrentSetters", 8),
               .baseline = Burst("GameConcurrentSetters", 1),
               .measure = Figure::Measure::Rate,
               .statistic = Figure::Statistic::Best,
               .reference = "the game's own native, without the plug-in"}),
};

}  // namespace
}  // namespace bench
