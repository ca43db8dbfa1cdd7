// One log line through the plug-in's writer against the same line formatted and written with
// fprintf and fflush.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

#include "bench/figure.h"
#include "bench/plugin_world.h"
#include "core/log.h"

namespace bench {
namespace {

constexpr unsigned char thread = 3;
constexpr const char* threadName = "PlayerThread3";

void WriteLogLine(benchmark::State& state) {
    ResetWorld();
    Plugin::OpenLog();
    for (auto _ : state) {
        Plugin::WriteLog("TAVREL", "Detected player starting an animation at thread %hhu (%s).",
                         thread, threadName);
    }
}

BENCHMARK(WriteLogLine);

void FprintfLine(benchmark::State& state) {
    std::FILE* file = std::fopen((LogFolder() / "fprintf.log").string().c_str(), "w");
    if (file == nullptr) {
        state.SkipWithError("cannot open the file");
        return;
    }
    for (auto _ : state) {
        const std::time_t now = std::time(nullptr);
        char timeText[32] = "";
        std::tm local{};
        if (::localtime_r(&now, &local) != nullptr) {
            std::strftime(timeText, sizeof timeText, "%d/%m/%Y %H:%M:%S", &local);
        }
        std::fprintf(file, "(%s) [%s] Detected player starting an animation at thread %hhu (%s).\n",
                     timeText, "TAVREL", thread, threadName);
        std::fflush(file);
    }
    std::fclose(file);
}

BENCHMARK(FprintfLine);

const int figures[] = {
    AddFigure(
        {"Log.WriteLog.vs-fprintf", "WriteLogLine", "FprintfLine", Figure::Measure::CpuTime, 1.3}),
};

}  // namespace
}  // namespace bench
