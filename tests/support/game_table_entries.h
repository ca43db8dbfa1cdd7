// The game's table walked by its list of entries (host/game_table.h), for the tests that hold
// each table, and each list of entries, to it.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "host/game_table.h"

namespace test {

// The names of the entries that `table` leaves null.
inline std::vector<std::string> EntriesLeftEmpty(const GameTable& table) {
    std::vector<std::string> empty;
    for (const GameTableEntry& entry : gameTableEntries) {
        void (*function)() = nullptr;
        std::memcpy(&function, reinterpret_cast<const std::byte*>(&table) + entry.offset,
                    sizeof function);
        if (function == nullptr) {
            empty.emplace_back(entry.name);
        }
    }
    return empty;
}

// Every entry's name, in the table's order.
inline std::vector<std::string> EntryNames() {
    std::vector<std::string> names;
    for (const GameTableEntry& entry : gameTableEntries) {
        names.emplace_back(entry.name);
    }
    return names;
}

}  // namespace test
