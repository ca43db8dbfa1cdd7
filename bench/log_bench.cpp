// One log line through the plug-in's writer against the same line formatted and written with
// fprintf and fflush; and against the same, what the log's rule requires: its writes alone, and
// all of its steps written plainly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "bench/figure.h"
#include "bench/plugin_world.h"
#include "bench/required_log_writes.h"
#include "core/log.h"

namespace bench {
namespace {

namespace LogLine = Plugin::LogLine;

constexpr unsigned char thread = 3;
constexpr const char* threadName = "PlayerThread3";

// For a piece of the line's shape printed with "%.*s".
int Width(std::string_view piece) {
    return static_cast<int>(piece.size());
}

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
    const BenchFile file = OpenBesideTheLog(state, "fprintf.log");
    if (!file) {
        return;
    }
    for (auto _ : state) {
        const std::time_t now = std::time(nullptr);
        char timeText[32] = "";
        std::tm local{};
        if (::localtime_r(&now, &local) != nullptr) {
            std::strftime(timeText, sizeof timeText, LogLine::timeFormat, &local);
        }
        std::fprintf(file.get(),
                     "%.*s%s%.*s%.*s%s%.*s"
                     "Detected player starting an animation at thread %hhu (%s).\n",
                     Width(LogLine::timeOpen), LogLine::timeOpen.data(), timeText,
                     Width(LogLine::timeClose), LogLine::timeClose.data(),
                     Width(LogLine::categoryOpen), LogLine::categoryOpen.data(), "TAVREL",
                     Width(LogLine::categoryClose), LogLine::categoryClose.data(), thread,
                     threadName);
        std::fflush(file.get());
    }
}

BENCHMARK(FprintfLine);

// What every log line must cost whatever builds it; here the line is built already.
void RequiredLogWrites(benchmark::State& state) {
    const BenchFile file = OpenBesideTheLog(state, "required.log");
    if (!file) {
        return;
    }
    char message[96];
    std::snprintf(message, sizeof message,
                  "Detected player starting an animation at thread %hhu (%s).", thread, threadName);
    char line[128];
    const std::size_t length = LogLine::Build(line, {"22/12/2026 19:20:00", "TAVREL", message});
    for (auto _ : state) {
        WriteAsTheLogMust(file.get(), std::string_view(line, length));
    }
}

BENCHMARK(RequiredLogWrites);

// Every step the log's rule asks of a line, written plainly with the C library: the clock read,
// the local time text, the line's time and category built from their pieces, the message
// formatted into the rest of the line's buffer (a line allocates nothing), then the two flushed
// writes.
void RequiredLogStepsLine(std::FILE* file, const char* category, const char* format, ...) {
    const std::time_t now = std::time(nullptr);
    char timeText[32] = "";
    std::tm local{};
    if (::localtime_r(&now, &local) != nullptr) {
        std::strftime(timeText, sizeof timeText, LogLine::timeFormat, &local);
    }
    char line[8192];
    const std::size_t prefix = LogLine::Build(line, {timeText, category, ""});
    std::va_list arguments;
    va_start(arguments, format);
    const int count = std::vsnprintf(line + prefix, sizeof line - prefix, format, arguments);
    va_end(arguments);
    const std::size_t length =
        prefix + std::min(static_cast<std::size_t>(count), sizeof line - prefix - 1);
    WriteAsTheLogMust(file, std::string_view(line, length));
}

void RequiredLogSteps(benchmark::State& state) {
    const BenchFile file = OpenBesideTheLog(state, "steps.log");
    if (!file) {
        return;
    }
    for (auto _ : state) {
        RequiredLogStepsLine(file.get(), "TAVREL",
                             "Detected player starting an animation at thread %hhu (%s).", thread,
                             threadName);
    }
}

BENCHMARK(RequiredLogSteps);

const int figures[] = {
    AddFigure({.name = "Log.WriteLog.vs-fprintf",
               .subject = "WriteLogLine",
               .baseline = "FprintfLine",
               .measure = Figure::Measure::CpuTime,
               .reference = "fprintf does less than a line must; the goal is set against the "
                            "required steps"}),
    AddFigure({.name = "Log.WriteLog.floor",
               .subject = "RequiredLogWrites",
               .baseline = "FprintfLine",
               .measure = Figure::Measure::CpuTime,
               .reference = "a built line written, then its newline, each flushed"}),
    AddFigure({.name = "Log.WriteLog.required-steps",
               .subject = "RequiredLogSteps",
               .baseline = "FprintfLine",
               .measure = Figure::Measure::CpuTime,
               .reference = "every step of a line, written plainly with the C library"}),
    AddFigure({"Log.WriteLog.vs-required-steps", "WriteLogLine", "RequiredLogSteps",
               Figure::Measure::CpuTime, 1.1}),
};

}  // namespace
}  // namespace bench
