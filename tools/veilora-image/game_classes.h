// The classes of the objects the image lays out, one row each (gameClasses, below): the RVA of
// the class's type descriptor, its decorated name and the slots of its table of virtual
// operations. The image places every row as the game's compiler does and hands each object the
// table of its class (Image::TableOf). A new class is its name in GameClass and its row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game_functions.h"
#include "game_records.h"
#include "sim/fault.h"
#include "unexpected_slot.h"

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

// The class of PlayerControls' handler at `index`.
constexpr GameClass HandlerClass(std::size_t index) {
    return static_cast<GameClass>(static_cast<std::size_t>(GameClass::MovementHandler) + index);
}
static_assert(HandlerClass(PlayerControls::handlerCount - 1) == GameClass::TogglePOVHandler);

// --- the movie's table: slot 16 writes, slot 17 reads ---
inline void SetVariable(MovieView* self, const char* path, const GFxValue* value,
                        std::uint32_t mode) {
    EnterGame("the movie's SetVariable");
    if (mode != ::MovieView::writeMode) {
        sim::Fault("the movie's SetVariable with a mode other than the game's own natives use");
    }
    self->movie->Write(path, value);
}

inline bool GetVariable(MovieView* self, GFxValue* value, const char* path) {
    EnterGame("the movie's GetVariable");
    return self->movie->Read(value, path);
}

inline constexpr char movieTableName[] = "the movie's table";
inline const auto movieTable = [] {
    auto table = UnexpectedTable<movieTableName, 28>();
    table[MovieView::writeSlot] = Slot(SetVariable);
    table[MovieView::readSlot] = Slot(GetVariable);
    return table;
}();

inline constexpr char menuTableName[] = "a menu's table";
inline constexpr auto menuTable = UnexpectedTable<menuTableName, 16>();
inline constexpr char handlerTableName[] = "a control handler's table";
inline constexpr auto handlerTable = UnexpectedTable<handlerTableName, 5>();
inline constexpr char controlsTableName[] = "the player controls' table";
inline constexpr auto controlsTable = UnexpectedTable<controlsTableName, 8>();

inline const std::array gameClasses = {
    // §14d: the player controls and their 13 handlers, in PlayerControls' order.
    GameClassRow{GameClass::PlayerControls, 0x01E438C8, ".?AVPlayerControls@@", controlsTable},
    GameClassRow{GameClass::MovementHandler, 0x01E43AD8, ".?AVMovementHandler@@", handlerTable},
    GameClassRow{GameClass::LookHandler, 0x01E43B00, ".?AVLookHandler@@", handlerTable},
    GameClassRow{GameClass::SprintHandler, 0x01E43B28, ".?AVSprintHandler@@", handlerTable},
    GameClassRow{GameClass::ReadyWeaponHandler, 0x01E43B50, ".?AVReadyWeaponHandler@@",
                 handlerTable},
    GameClassRow{GameClass::AutoMoveHandler, 0x01E43B80, ".?AVAutoMoveHandler@@", handlerTable},
    GameClassRow{GameClass::ToggleRunHandler, 0x01E43BA8, ".?AVToggleRunHandler@@", handlerTable},
    GameClassRow{GameClass::ActivateHandler, 0x01E43BD0, ".?AVActivateHandler@@", handlerTable},
    GameClassRow{GameClass::JumpHandler, 0x01E43BF8, ".?AVJumpHandler@@", handlerTable},
    GameClassRow{GameClass::ShoutHandler, 0x01E43C20, ".?AVShoutHandler@@", handlerTable},
    GameClassRow{GameClass::AttackBlockHandler, 0x01E43C48, ".?AVAttackBlockHandler@@",
                 handlerTable},
    GameClassRow{GameClass::RunHandler, 0x01E43C78, ".?AVRunHandler@@", handlerTable},
    GameClassRow{GameClass::SneakHandler, 0x01E43CA0, ".?AVSneakHandler@@", handlerTable},
    GameClassRow{GameClass::TogglePOVHandler, 0x01E43CC8, ".?AVTogglePOVHandler@@", handlerTable},
    // §14d: the "HUD Menu" instance.
    GameClassRow{GameClass::HudMenu, 0x01E7EDA8, ".?AVHUDMenu@@", menuTable},
    // §14d gives no RVA for these: the image's own picks among the game's type descriptors,
    // inside the range §14d and §14g give them.
    GameClassRow{GameClass::JournalMenu, 0x01E7F000, ".?AVJournalMenu@@", menuTable},
    GameClassRow{GameClass::MovieView, 0x01E90000, ".?AVMovieImpl@GFx@Scaleform@@", movieTable},
    GameClassRow{GameClass::MenuControls, 0x01E43D00, ".?AVMenuControls@@", controlsTable},
};

}  // namespace image
