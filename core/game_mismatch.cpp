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
    static std::atomic<bool> toldFirst{false};
    static std::atomic<bool> toldMenus{false};
    // Read after the first fact: a first fact on the way to the menus is this very text.
    const char* menuFact = MenuMismatch();
    if (!toldFirst.exchange(true)) {
        if (fact == menuFact) {
            toldMenus.store(true);
            WriteLog(logLines.menuMismatch, fact);
            return true;
        }
        WriteLog(logLines.objectMismatch, fact);
    }
    if (menuFact != nullptr && !toldMenus.exchange(true)) {
        WriteLog(logLines.menuMismatch, menuFact);
    }
    return true;
}

}  // namespace Plugin
