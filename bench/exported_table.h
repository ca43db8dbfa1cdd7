// The game table this program exports for the plug-in to find: the simulated game's entries,
// or, for the scope of a GameTableInUse, another table's in their place. The plug-in reads an
// entry through the table at each call, so the entries it calls change with the scope, at no
// cost to either table.
#pragma once

#include "host/game_table.h"

namespace bench {

class GameTableInUse {
public:
    // From now until the scope ends, every entry the plug-in calls is `table`'s.
    explicit GameTableInUse(const GameTable& table);
    GameTableInUse(const GameTableInUse&) = delete;
    GameTableInUse& operator=(const GameTableInUse&) = delete;
    // The simulated game's entries again.
    ~GameTableInUse();
};

}  // namespace bench
