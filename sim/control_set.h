// The player's 13 control handlers, whose enabled flags the plug-in writes directly.
#pragma once

#include "sim/simulation_only.h"

#include <array>
#include <atomic>
#include <cstdint>

#include "host/controls.h"

namespace sim {

class ControlSet : public PlayerControlSet {
public:
    ControlSet();

    // The set present and every handler enabled.
    void Reset();
    void SetPresent(bool present);

    // Null while the game has no control set.
    PlayerControlSet* Set();
    // Null for an index beyond 12, and for a handler that is missing.
    ControlHandler* HandlerAt(const PlayerControlSet* controls, std::uint32_t index);
    // A handler the set has no pointer for; its flag stays as it was.
    void SetMissing(int index, bool missing);
    bool Missing(int index) const;
    void SetEnabled(int index, bool enabled);
    bool Enabled(int index) const;
    bool Present() const { return present; }
    // From now on each handler's flag lives at `places` (the handlers of a game laid out as the
    // real one is), carrying its value over; the set hands those places out.
    void MoveFlagsTo(const std::array<ControlHandler*, handlerCount>& places);

private:
    std::array<ControlHandler, handlerCount> ownFlags{};
    std::array<ControlHandler*, handlerCount> handlers{};
    std::array<std::atomic<bool>, handlerCount> missing{};
    std::atomic<bool> present{true};
};

}  // namespace sim
