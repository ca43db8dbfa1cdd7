#include "bench/required_log_writes.h"

#include "bench/plugin_world.h"

namespace bench {

BenchFile OpenBesideTheLog(const std::string& name) {
    return BenchFile(std::fopen((LogFolder() / name).string().c_str(), "w"));
}

void WriteAsTheLogMust(std::FILE* file, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fflush(file);
    std::fputc('\n', file);
    std::fflush(file);
}

}  // namespace bench
