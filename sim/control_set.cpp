/*
 * Keeps an enabled flag for each control handler, reached through a table of pointers. The flags
 * begin in the object's own storage and may be moved elsewhere; resetting, reading and writing go
 * through the pointers, so they follow the flags.
 */
#include "sim/control_set.h"

#include <stdexcept>
#include <string>

#include "sim/fault.h"

namespace sim {
namespace {

std::size_t CheckedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(PlayerControlSet::handlerCount)) {
        throw std::out_of_range("no control " + std::to_string(index) + " (controls are 0 to 12)");
    }
    return static_cast<std::size_t>(index);
}

}  // namespace

ControlSet::ControlSet() {
    for (std::size_t index = 0; index < handlerCount; ++index) {
        // The pointers must be set before Reset, which writes through them.
        handlers[index] = &ownFlags[index];
    }
    Reset();
}

void ControlSet::Reset() {
    present = true;
    for (std::size_t index = 0; index < handlerCount; ++index) {
        // After a move this enables the flags at their new places; the move itself is not undone.
        handlers[index]->enabled = 1;
        missing[index] = false;
    }
}

void ControlSet::MoveFlagsTo(const std::array<ControlHandler*, handlerCount>& places) {
    for (std::size_t index = 0; index < handlerCount; ++index) {
        // Copied before the pointer changes, while the old flag can still be reached.
        places[index]->enabled = handlers[index]->enabled;
        handlers[index] = places[index];
    }
}

void ControlSet::SetPresent(bool isPresent) {
    present = isPresent;
}

PlayerControlSet* ControlSet::Set() {
    return present ? this : nullptr;
}

ControlHandler* ControlSet::HandlerAt(const PlayerControlSet* controls, std::uint32_t index) {
    if (controls != this) {
        Fault("a control handler asked of something that is not the player's control set");
    }
    // A missing handler keeps its pointer, so Enabled and SetEnabled still work on its flag.
    return index < handlerCount && !missing[index] ? handlers[index] : nullptr;
}

void ControlSet::SetMissing(int index, bool isMissing) {
    missing[CheckedIndex(index)] = isMissing;
}

bool ControlSet::Missing(int index) const {
    return missing[CheckedIndex(index)];
}

void ControlSet::SetEnabled(int index, bool enabled) {
    handlers[CheckedIndex(index)]->enabled = enabled ? 1 : 0;
}

bool ControlSet::Enabled(int index) const {
    return handlers[CheckedIndex(index)]->enabled != 0;
}

}  // namespace sim
