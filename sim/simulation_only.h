// Included first by every header of the simulated game. Only the programs that stand in for the
// game process (veilora-sim, the tests, the benchmarks) link veilora_simulation, which defines
// VEILORA_SIMULATION for them, so the plug-in's own code cannot reach the simulation: it would
// not build.
#pragma once

#ifndef VEILORA_SIMULATION
#error "sim/ is the simulated game: only veilora-sim, the tests and the benchmarks use it"
#endif
