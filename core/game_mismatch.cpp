#include "core/game_mismatch.h"

#include <atomic>

#include "core/log.h"
#include "core/log_catalogue.h"
#include "host/game_table.h"

namespace Plugin {

bool GameDoesNotMatch() {
    const char* fact = GameMismatch();
    if (fact == nullptr) {
        return false;
    }
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
        WriteLog(logLines.objectMismatch, fact);
    }
    return true;
}

}  // namespace Plugin
