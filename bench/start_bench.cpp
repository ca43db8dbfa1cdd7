// The plug-in's start as the host runs it, Query and Load: a first start without an INI file,
// which writes it, then a second start that reads it; against SimpleIni loading and saving the
// same file alone; and that baseline with the log lines the two starts must write.
#include <benchmark/benchmark.h>

#include <SimpleIni.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/figure.h"
#include "bench/plugin_world.h"
#include "bench/required_log_writes.h"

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

// Loads and saves the file the first start writes; false when SimpleIni cannot.
bool SimpleIniLoadAndSaveOnce(const std::string& path) {
    CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>> document;
    return document.LoadFile(path.c_str()) >= SI_OK && document.SaveFile(path.c_str()) >= SI_OK;
}

std::string FirstStartIni() {
    ResetWorld();
    RemoveIni();
    StartPlugin();
    StopPlugin();
    return IniPath().string();
}

void SimpleIniLoadAndSave(benchmark::State& state) {
    const std::string path = FirstStartIni();
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        const bool done = SimpleIniLoadAndSaveOnce(path);
        state.SetIterationTime(Seconds(Clock::now() - begin));
        if (!done) {
            state.SkipWithError("SimpleIni could not load or save the file");
            break;
        }
    }
}

BENCHMARK(SimpleIniLoadAndSave)->UseManualTime();

std::vector<std::string> LogLinesOfOneStart() {
    StartPlugin();
    std::vector<std::string> lines;
    std::ifstream log(LogFolder() / "Veilora.log");
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    StopPlugin();
    ResetWorld();
    return lines;
}

// The baseline's work plus what the log's rule alone requires of the two starts: the log opened
// and truncated at each start, and each line the start logs written, then its newline, with a
// flush after each of the two writes.
void SimpleIniWithRequiredLogLines(benchmark::State& state) {
    ResetWorld();
    RemoveIni();
    const std::vector<std::vector<std::string>> starts = {LogLinesOfOneStart(),
                                                          LogLinesOfOneStart()};
    // The first start wrote the file; the second left it as it was.
    const std::string path = IniPath().string();
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        for (const std::vector<std::string>& lines : starts) {
            const BenchFile log = OpenBesideTheLog(state, "start.log");
            if (!log) {
                return;
            }
            for (const std::string& line : lines) {
                WriteAsTheLogMust(log.get(), line);
            }
        }
        const bool done = SimpleIniLoadAndSaveOnce(path);
        state.SetIterationTime(Seconds(Clock::now() - begin));
        if (!done) {
            state.SkipWithError("SimpleIni could not load or save the file");
            break;
        }
    }
    state.counters["log_lines"] = static_cast<double>(starts[0].size() + starts[1].size());
}

BENCHMARK(SimpleIniWithRequiredLogLines)->UseManualTime();

const int figures[] = {
    AddFigure({.name = "Start.first+second.vs-SimpleIni",
               .subject = "FirstAndSecondStart/manual_time",
               .baseline = "SimpleIniLoadAndSave/manual_time",
               .measure = Figure::Measure::RealTime,
               .reference = "the two starts run once per game start, while the game loads",
               .showSubjectTime = true}),
    AddFigure({.name = "Start.floor",
               .subject = "SimpleIniWithRequiredLogLines/manual_time",
               .baseline = "SimpleIniLoadAndSave/manual_time",
               .measure = Figure::Measure::RealTime,
               .reference = "the baseline plus the log lines the two starts must write"}),
};

}  // namespace
}  // namespace bench
