// Waiting for a game object that may not exist yet (the HUD movie, the player's controls),
// polling every 10 milliseconds. One wait serves a whole hiding or restoring, and it has a
// limit: a scene must never freeze the game's event thread, nor the script threads queued on
// the HUD lock behind it.
#pragma once

#include <atomic>
#include <chrono>

#include "host/game_table.h"
#include "host/platform.h"

namespace Plugin {

class GameObjectWait {
public:
    // A second in the game. A program that plays thousands of missing objects in a row (the
    // events fuzzer) shortens it before the plug-in runs.
    static inline std::atomic<std::chrono::milliseconds> limit{std::chrono::milliseconds{1000}};

    GameObjectWait() : deadline(std::chrono::steady_clock::now() + limit.load()) {}

    // What `lookup` finds, trying again every 10 milliseconds until the limit of this wait is
    // spent; then null. Once spent, a later lookup is tried only once. Once the game is found
    // not to match, an object that is not there never comes: no lookup is tried again.
    template <class Lookup>
    auto Find(Lookup lookup) -> decltype(lookup()) {
        for (;;) {
            if (auto found = lookup()) {
                return found;
            }
            if (std::chrono::steady_clock::now() >= deadline || GameMismatch() != nullptr) {
                return nullptr;
            }
            platform::SleepMilliseconds(10);
        }
    }

private:
    std::chrono::steady_clock::time_point deadline;
};

}  // namespace Plugin
