// A native as a script reaches it: the script VM calls it through the pointer it was registered
// with, so the call is an indirect one the compiler cannot see through. Every loop that stands
// for scripts' calls calls its subject so, the floors' functions too, so that no figure counts
// the VM's call on one side only (a floor's function, known to the compiler, would otherwise be
// inlined into its loop while the override is entered through its pointer).
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

template <class Native>
Native ThroughItsPointer(Native native) {
    benchmark::DoNotOptimize(native);
    return native;
}

}  // namespace bench
