// The classes of the objects the image lays out, one row each (game_classes.cpp): the RVA of the
// class's type descriptor, its decorated name and the slots of its table of virtual operations.
// The image places every row as the game's compiler does and hands each object the table of
// its class (Image::TableOf).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "game_records.h"

namespace image {

enum class GameClass {
    PlayerControls,
    // The handlers in PlayerControls' order, movement first.
    MovementHandler,
    LookHandler,
    SprintHandler,
    ReadyWeaponHandler,
    AutoMoveHandler,
    ToggleRunHandler,
    ActivateHandler,
    JumpHandler,
    ShoutHandler,
    AttackBlockHandler,
    RunHandler,
    SneakHandler,
    TogglePOVHandler,
    HudMenu,
    // The image's own picks, for classes the binding never asks for.
    JournalMenu,
    MovieView,
    MenuControls,
};

struct GameClassRow {
    GameClass name;
    std::uint32_t typeDescriptor;  // its RVA, in writable data
    const char* decoratedName;
    std::span<void (*const)()> slots;
};

std::span<const GameClassRow> GameClasses();

// The class of PlayerControls' handler at `index`.
constexpr GameClass HandlerClass(std::size_t index) {
    return static_cast<GameClass>(static_cast<std::size_t>(GameClass::MovementHandler) + index);
}
static_assert(HandlerClass(PlayerControls::handlerCount - 1) == GameClass::TogglePOVHandler);

}  // namespace image
