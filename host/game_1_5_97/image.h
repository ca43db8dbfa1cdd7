// Where the game's image sits in this process, and how the binding reaches what lies in it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/game_1_5_97/constants.h"
#include "host/game_1_5_97/offset.h"
#include "host/game_1_5_97/records.h"

namespace game_1_5_97 {

// The game executable's base; set once, when the binding is chosen, before any entry runs.
extern const std::byte* imageBase;

// What lies at `offset` from the base, as a T: a function of the game's, or an object. Only an
// offset of the lists the choice checks is taken (`constants.h`).
template <class T, const auto& list>
T* At(Offset<list> offset) {
    return reinterpret_cast<T*>(const_cast<std::byte*>(imageBase) + std::uintptr_t{offset});
}

// A singleton the game keeps as a pointer at a data offset; null while the game has none.
template <class T>
T* Singleton(DataOffset offset) {
    return *At<T*>(offset);
}

// Entry `index` of a game object's table, called as the function type F.
template <class F>
F* Slot(const void* object, std::size_t index) {
    return reinterpret_cast<F*>((*static_cast<const Table*>(object))[index]);
}

}  // namespace game_1_5_97
