#include "core/game_confirmation.h"

#include <atomic>

#include "core/log.h"
#include "core/log_catalogue.h"
#include "host/game_table.h"

namespace Plugin {

void TellWhenGameConfirmed() {
    static std::atomic<bool> told{false};
    if (told.load(std::memory_order_relaxed) || !GameObjectsConfirmed()) {
        return;
    }
    if (!told.exchange(true)) {
        WriteLog(logLines.gameObjectsConfirmed);
    }
}

}  // namespace Plugin
