#include "core/game_mismatch.h"

#include <atomic>

#include "core/log.h"
#include "host/game_image.h"

namespace Plugin {

bool GameDoesNotMatch() {
    const char* fact = GameMismatch();
    if (fact == nullptr) {
        return false;
    }
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
        WriteLog("ERROR",
                 "The game's executable does not match runtime 1.5.97: %s. Veilora stays off for "
                 "the rest of the game.",
                 fact);
    }
    return true;
}

}  // namespace Plugin
