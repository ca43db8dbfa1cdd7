// The game of runtime 1.5.97 laid out in this process's memory where the binding looks for it:
// an image reaching every offset the binding uses, the string constructor's code at its offset,
// the menu manager's singleton and its table, the HUD menu of the class HUDMenu with its movie,
// and the UI string holder's "HUD Menu". The HUD's movie is the simulated game's, so a read
// through the binding does the same movie work as a read through the simulated table. The image
// has no headers: it is bound without the choice of the executable, which the binding's tests
// try on executables of their own. Built at the first use and kept for the process: the binding
// keeps what it confirmed. It stops at its start, naming the class, when the binding confirms
// objects by a class it neither lays out nor leaves out as one no benchmark reaches.
#pragma once

#include <cstdint>

#include "host/game_table.h"

namespace bench {

class BoundGame {
public:
    static BoundGame& Get();

    // The binding's own table, bound to this image.
    const GameTable& Table() const { return *table; }
    // Open: the HUD menu's entry holds its instance. Closed: the entry holds none, as the game's
    // table holds a menu that is not open.
    void SetHudOpen(bool open);
    // The reads the HUD's movie answered through its table so far.
    std::uint64_t MovieReads() const;

private:
    BoundGame();

    const GameTable* table = nullptr;
};

}  // namespace bench
