/*
 * Prints the message to stderr and flushes it before aborting the process.
 */
#include "sim/fault.h"

#include <cstdio>
#include <cstdlib>

namespace sim {

void Fault(const std::string& message) {
    std::fprintf(stderr, "simulated game: fault: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace sim
