// The writes the log's rule asks of every line, for the benchmarks that measure them alone: the
// line, then its newline, with a flush after each of the two writes.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace bench {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using BenchFile = std::unique_ptr<std::FILE, FileCloser>;

// A file beside the plug-in's log, opened for writing and emptied; null, with `state` skipped
// with an error, when it cannot be.
BenchFile OpenBesideTheLog(benchmark::State& state, const std::string& name);

void WriteAsTheLogMust(std::FILE* file, std::string_view line);

}  // namespace bench
