// Tables of virtual operations whose slots the plug-in's binding has no reason to call: each
// slot stops the process, naming the table and the slot, so that a binding calling a wrong slot
// fails where it called.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "sim/fault.h"

namespace image {

template <const char* Table, std::size_t Slot>
void UnexpectedSlot() {
    sim::Fault(std::string("slot ") + std::to_string(Slot) + " of " + Table +
               " was called: the binding has no use for it");
}

template <const char* Table, std::size_t... Slots>
constexpr std::array<void (*)(), sizeof...(Slots)> UnexpectedSlots(std::index_sequence<Slots...>) {
    return {&UnexpectedSlot<Table, Slots>...};
}

// A table of `Count` slots that all stop the process.
template <const char* Table, std::size_t Count>
constexpr std::array<void (*)(), Count> UnexpectedTable() {
    return UnexpectedSlots<Table>(std::make_index_sequence<Count>());
}

// A function of the image in a slot of a table of plain function pointers.
template <class Function>
void (*Slot(Function* function))() {
    return reinterpret_cast<void (*)()>(function);
}

}  // namespace image
