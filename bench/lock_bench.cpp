// What the locks alone cost: the overrides take MovieLock around each movie access, and a setter
// also the HUD lock and a use of the HUD manager (two more entries into its use lock). Against
// the game's natives, these are the floor under the overrides' ratios.
#include <benchmark/benchmark.h>

#include "host/platform.h"

namespace bench {
namespace {

void CriticalSectionEnterLeave(benchmark::State& state) {
    platform::CriticalSection section;
    for (auto _ : state) {
        const platform::ScopedLock held(section);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CriticalSectionEnterLeave);

}  // namespace
}  // namespace bench
