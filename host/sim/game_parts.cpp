#include "host/sim/game_parts.h"

#include "host/sim/ui_natives.h"

namespace sim {

GameParts& TheGameParts() {
    // Never destroyed: the plug-in may reach the game until the process is gone.
    static GameParts* const parts = [] {
        auto* game = new GameParts();
        AddGameUiNatives(game->functions, game->heap);
        return game;
    }();
    return *parts;
}

}  // namespace sim
