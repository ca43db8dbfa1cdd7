// The plug-in's start as the host runs it, Query and Load: a first start without an INI file,
// which writes it, then a second start that reads it; against SimpleIni loading and saving the
// same file alone.
#include <benchmark/benchmark.h>

#include <SimpleIni.h>

#include <chrono>

#include "bench/figure.h"
#include "bench/plugin_world.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double TimedStart() {
    const Clock::time_point begin = Clock::now();
    StartPlugin();
    const Clock::duration taken = Clock::now() - begin;
    StopPlugin();
    ResetWorld();
    return Seconds(taken);
}

void FirstAndSecondStart(benchmark::State& state) {
    ResetWorld();
    for (auto _ : state) {
        RemoveIni();
        const double first = TimedStart();
        const double second = TimedStart();
        state.SetIterationTime(first + second);
    }
}

BENCHMARK(FirstAndSecondStart)->UseManualTime();

void SimpleIniLoadAndSave(benchmark::State& state) {
    // The file the first start writes.
    ResetWorld();
    RemoveIni();
    StartPlugin();
    StopPlugin();
    const std::string path = IniPath().string();
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>> document;
        const bool done =
            document.LoadFile(path.c_str()) >= SI_OK && document.SaveFile(path.c_str()) >= SI_OK;
        state.SetIterationTime(Seconds(Clock::now() - begin));
        if (!done) {
            state.SkipWithError("SimpleIni could not load or save the file");
            break;
        }
    }
}

BENCHMARK(SimpleIniLoadAndSave)->UseManualTime();

const int figures[] = {
    AddFigure({"Start.first+second.vs-SimpleIni", "FirstAndSecondStart/manual_time",
               "SimpleIniLoadAndSave/manual_time", Figure::Measure::RealTime, 1.5}),
};

}  // namespace
}  // namespace bench
