// Runs the benchmarks, then prints one line per figure: its ratio, from the medians (or the
// best) of the repetitions of its two benchmarks, and its goal, or what a reference figure shows.
// Exits with 1 when a figure misses its goal, with 2 when one of its benchmarks did not run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/figure.h"

namespace {

using bench::Figure;

// Keeps every repetition's figures, and shows the library's table with only the median of each
// benchmark's repetitions.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    CollectingReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    shown.push_back(run);
                }
                continue;
            }
            if (runs.size() == 1) {
                shown.push_back(run);
            }
            if (run.error_occurred) {
                continue;
            }
            Samples& samples = byName[run.benchmark_name()];
            // In seconds, whatever unit each benchmark reports in.
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            samples.cpuTime.push_back(run.GetAdjustedCPUTime() / perSecond);
            samples.realTime.push_back(run.GetAdjustedRealTime() / perSecond);
            const auto rate = run.counters.find("items_per_second");
            if (rate != run.counters.end()) {
                samples.rate.push_back(rate->second.value);
            }
        }
        if (!shown.empty()) {
            ConsoleReporter::ReportRuns(shown);
        }
    }

    // The figure's measure of one benchmark over its repetitions; 0 when it has none.
    double Value(const std::string& name, const Figure& figure) const {
        const auto found = byName.find(name);
        if (found == byName.end()) {
            return 0.0;
        }
        std::vector<double> values = found->second.Of(figure.measure);
        if (values.empty()) {
            return 0.0;
        }
        if (figure.statistic == Figure::Statistic::Best) {
            return figure.measure == Figure::Measure::Rate
                       ? *std::max_element(values.begin(), values.end())
                       : *std::min_element(values.begin(), values.end());
        }
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

private:
    struct Samples {
        std::vector<double> cpuTime;
        std::vector<double> realTime;
        std::vector<double> rate;

        const std::vector<double>& Of(Figure::Measure measure) const {
            switch (measure) {
                case Figure::Measure::CpuTime:
                    return cpuTime;
                case Figure::Measure::RealTime:
                    return realTime;
                case Figure::Measure::Rate:
                    break;
            }
            return rate;
        }
    };

    std::map<std::string, Samples> byName;
};

// The game's process runs many threads. The C library and the C++ runtime take shortcuts while
// a process has only ever had one (no locks in malloc and stdio, plain reference counts), and
// drop them for good when it starts its first thread: the benchmarks that start threads would
// make every one that runs after them slower, and a benchmark's figure would depend on the
// others run with it. One thread started and ended first puts every benchmark in the game's case.
void RunAsAProcessOfManyThreads() {
    std::thread([] {}).join();
}

}  // namespace

int main(int argc, char** argv) {
    RunAsAProcessOfManyThreads();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int status = 0;
    std::fflush(stdout);
    for (const Figure& figure : bench::Figures()) {
        const double subject = reporter.Value(figure.subject, figure);
        const double baseline = reporter.Value(figure.baseline, figure);
        if (!figure.goal) {
            if (subject > 0.0 && baseline > 0.0) {
                std::printf("%s ratio %.2f (no goal: %s", figure.name.c_str(), subject / baseline,
                            figure.reference.c_str());
                if (figure.showSubjectTime) {
                    std::printf("; %s takes %.3f ms", figure.subject.c_str(), subject * 1e3);
                }
                std::printf(")\n");
            }
            continue;
        }
        const double goal = *figure.goal;
        if (subject <= 0.0 || baseline <= 0.0) {
            // Filtered out, or failed: no ratio to judge.
            std::printf("%s not measured (goal %s %.2f)\n", figure.name.c_str(),
                        figure.atLeast ? "at least" : "at most", goal);
            status = std::max(status, 2);
            continue;
        }
        const double ratio = subject / baseline;
        const bool met = figure.atLeast ? ratio >= goal : ratio <= goal;
        std::printf("%s ratio %.2f (goal %s%.2f)%s\n", figure.name.c_str(), ratio,
                    figure.atLeast ? ">= " : "<= ", goal, met ? "" : " MISSED");
        if (!met) {
            status = std::max(status, 1);
        }
    }
    return status;
}
