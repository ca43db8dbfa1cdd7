#include "bench/exported_table.h"

#include "sim/export.h"

// The simulated game's own table, built from sim/game_table.cpp under this name
// (bench/CMakeLists.txt), so that the name the plug-in looks up is this program's copy.
extern "C" const GameTable simulatedGameTable;

extern "C" SIM_EXPORT GameTable gameTable;

// Copied before main, before the plug-in first looks the table up.
GameTable gameTable = simulatedGameTable;

namespace bench {

GameTableInUse::GameTableInUse(const GameTable& table) {
    gameTable = table;
}

GameTableInUse::~GameTableInUse() {
    gameTable = simulatedGameTable;
}

}  // namespace bench
