/*
 * Opens files in the log's folder and writes lines to them; the flush between text and newline
 * keeps stdio from joining the two into one write.
 */
#include "bench/required_log_writes.h"

#include "bench/plugin_world.h"

namespace bench {

BenchFile OpenBesideTheLog(benchmark::State& state, const std::string& name) {
    BenchFile file(std::fopen((LogFolder() / name).string().c_str(), "w"));
    if (!file) {
        state.SkipWithError("cannot open the file");
    }
    return file;
}

void WriteAsTheLogMust(std::FILE* file, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fflush(file);
    std::fputc('\n', file);
    std::fflush(file);
}

}  // namespace bench
