/*
 * Logs once that the game's objects are confirmed.
 */
#include "core/game_confirmation.h"

#include "core/log.h"
#include "core/log_catalogue.h"
#include "host/game_table.h"

namespace Plugin {

std::atomic<bool> gameConfirmedTold{false};

void TellIfGameNowConfirmed() {
    if (!GameObjectsConfirmed()) {
        return;
    }
    // Only the first exchange returns false, so racing threads write one line.
    if (!gameConfirmedTold.exchange(true)) {
        WriteLog(logLines.gameObjectsConfirmed);
    }
}

}  // namespace Plugin
