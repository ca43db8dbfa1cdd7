// The game's interned strings: one text pointer per distinct text, valid for the whole process.
#pragma once

#include "sim/simulation_only.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace sim {

class StringPool {
public:
    // Equal texts (byte for byte, letter case included) give the same pointer. Thread-safe.
    const char* Intern(std::string_view text);

private:
    std::mutex mutex;
    // Nodes never move, so the texts they hold keep their address.
    std::unordered_set<std::string> texts;
};

}  // namespace sim
