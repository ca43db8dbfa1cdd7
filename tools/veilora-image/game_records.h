// The game's records as its own compiler lays them out, and the image builds them: every field
// the plug-in's binding may read or write sits at the game's offset, the rest is padding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/controls.h"
#include "host/gfx_value.h"
#include "host/mod_events.h"
#include "sim/hud_movie.h"

namespace image {

// A table of virtual operations: called by slot number, as the game's compiler lays it out.
using VirtualTable = void (*const*)();

struct StringRef {
    const char* data;
};
static_assert(sizeof(StringRef) == 0x08);

// --- loaded data ---
struct ListNode {
    void* item;
    ListNode* next;
};
static_assert(sizeof(ListNode) == 0x10);

struct PointerArray {
    void** entries;
    std::uint32_t capacity;
    std::uint32_t pad0C;
    std::uint32_t count;
    std::uint32_t pad14;
};
static_assert(sizeof(PointerArray) == 0x18);
static_assert(offsetof(PointerArray, count) == 0x10);

struct BSString {
    char* data;
    std::uint16_t length;
    std::uint16_t capacity;
    std::uint32_t pad0C;
};
static_assert(sizeof(BSString) == 0x10);

struct ModInfo {
    static constexpr std::uint32_t lightFlag = 0x200;
    static constexpr std::uint8_t notLoaded = 0xFF;
    static constexpr std::uint8_t lightIndexMarker = 0xFE;

    std::byte unknown000[0x58];
    char name[0x104];
    char filePath[0x104];
    std::byte unknown260[0x438 - 0x260];
    std::uint32_t fileFlags;
    std::byte unknown43C[0x478 - 0x43C];
    std::uint8_t modIndex;
    std::uint8_t pad479;
    std::uint16_t lightIndex;
    std::byte unknown47C[0x490 - 0x47C];
    BSString description;
    std::byte unknown4A0[0x4C8 - 0x4A0];
};
static_assert(offsetof(ModInfo, name) == 0x058);
static_assert(offsetof(ModInfo, fileFlags) == 0x438);
static_assert(offsetof(ModInfo, modIndex) == 0x478);
static_assert(offsetof(ModInfo, lightIndex) == 0x47A);
static_assert(offsetof(ModInfo, description) == 0x490);
static_assert(sizeof(ModInfo) == 0x4C8);

struct DataHandler {
    std::byte unknown000[0xD60];
    ListNode modInfoList;  // the list is its own head node
    PointerArray loadedMods;
    PointerArray loadedCCMods;
    std::byte unknownDA0[0xDC0 - 0xDA0];
};
static_assert(offsetof(DataHandler, modInfoList) == 0xD60);
static_assert(offsetof(DataHandler, loadedMods) == 0xD70);
static_assert(sizeof(DataHandler) == 0xDC0);

// --- menus and movies ---
// A movie view: slot 16 writes a variable, slot 17 reads one. What follows the reference count
// is the image's own: the simulated movie behind the view.
struct MovieView {
    static constexpr std::size_t writeSlot = 16;
    static constexpr std::size_t readSlot = 17;

    VirtualTable table;
    std::int32_t refCount;
    std::uint32_t pad0C;
    sim::HudMovie* movie;
};
static_assert(offsetof(MovieView, refCount) == 0x08);

struct Menu {
    VirtualTable table;
    std::uint32_t refCount;
    std::uint32_t pad0C;
    MovieView* view;
    std::byte unknown018[0x30 - 0x18];
};
static_assert(offsetof(Menu, view) == 0x10);

struct MenuEntry {
    StringRef name;
    Menu* instance;  // null while the menu is not open
    void* constructor;
    MenuEntry* next;  // null: the entry is free; the end of a chain is the table's sentinel
};
static_assert(sizeof(MenuEntry) == 0x20);

struct MenuTable {
    void* unknown00;
    std::uint32_t unknown08;
    std::uint32_t size;  // a power of two
    std::uint32_t freeCount;
    std::uint32_t freeOffset;
    MenuEntry* endOfChain;
    std::uint64_t unknown20;
    MenuEntry* entries;
};
static_assert(sizeof(MenuTable) == 0x30);

struct MenuManager {
    std::byte unknown000[0x128];
    MenuTable menuTable;
    std::byte unknown158[0x1C8 - 0x158];
};
static_assert(offsetof(MenuManager, menuTable) == 0x128);
static_assert(offsetof(MenuManager, menuTable.size) == 0x134);
static_assert(offsetof(MenuManager, menuTable.endOfChain) == 0x140);
static_assert(offsetof(MenuManager, menuTable.entries) == 0x150);
static_assert(sizeof(MenuManager) == 0x1C8);

struct UIStringHolder {
    std::byte unknown000[0xA0];
    StringRef hudMenu;
    std::byte unknown0A8[0x148 - 0xA8];
    StringRef journalMenu;
    std::byte unknown150[0x10];
};
static_assert(offsetof(UIStringHolder, hudMenu) == 0x0A0);
static_assert(offsetof(UIStringHolder, journalMenu) == 0x148);

// --- controls ---
struct PlayerInputHandler {
    VirtualTable table;
    ControlHandler flag;  // the u32 the plug-in reads and writes
    std::uint32_t pad0C;
};
static_assert(offsetof(PlayerInputHandler, flag) == 0x08);
static_assert(sizeof(PlayerInputHandler) == 0x10);

struct PlayerControls {
    static constexpr std::size_t handlerCount = 13;

    VirtualTable table;
    std::byte unknown008[0x170 - 0x08];
    PlayerInputHandler* handlers[handlerCount];  // movement, look, ... toggle POV
};
static_assert(offsetof(PlayerControls, handlers) == 0x170);
static_assert(sizeof(PlayerControls) == 0x1D8);

// --- run-time type information, as the game's compiler lays it out beside each virtual table ---
// The complete-object locator, pointed at by the 8 bytes before a table's slot 0.
struct ObjectLocator {
    static constexpr std::uint32_t x64Signature = 1;

    std::uint32_t signature;
    std::uint32_t offset;  // of the table in the complete object: 0 for its primary table
    std::uint32_t constructorOffset;
    std::uint32_t typeDescriptor;  // RVAs, all three
    std::uint32_t hierarchy;
    std::uint32_t self;
};
static_assert(sizeof(ObjectLocator) == 0x18);
static_assert(offsetof(ObjectLocator, typeDescriptor) == 0x0C);
static_assert(offsetof(ObjectLocator, self) == 0x14);

// A class's type descriptor; its decorated name follows.
struct TypeDescriptor {
    const void* typeInfoTable;  // type_info's own table, in the C++ runtime's library
    void* spare;
};
static_assert(sizeof(TypeDescriptor) == 0x10);

// --- the script VM ---
namespace vmType {
inline constexpr std::uint64_t none = 0;
inline constexpr std::uint64_t string = 2;
inline constexpr std::uint64_t integer = 3;
inline constexpr std::uint64_t floating = 4;
inline constexpr std::uint64_t boolean = 5;
}  // namespace vmType

struct VMValue {
    std::uint64_t type;
    union {
        std::int32_t i;
        std::uint32_t u;
        float f;
        bool b;
        const char* str;
        std::uint64_t bits;
    } data;
};
static_assert(sizeof(VMValue) == 0x10);
static_assert(offsetof(VMValue, data) == 0x08);

struct VMArgList;

struct VMState {
    VMArgList* argList;
    std::byte unknown08[0x38 - 0x08];
    std::uint32_t numArgs;
    std::uint32_t pad3C;
};
static_assert(offsetof(VMState, numArgs) == 0x38);

struct VMClassRegistry {
    static constexpr std::size_t slotCount = 27;
    static constexpr std::size_t registerFunctionSlot = 24;
    static constexpr std::size_t setFunctionFlagsSlot = 26;
    static constexpr std::size_t debugLogSlot = 2;

    VirtualTable table;
};

struct SkyrimVM {
    std::byte unknown000[0x200];
    VMClassRegistry* classRegistry;
};
static_assert(offsetof(SkyrimVM, classRegistry) == 0x200);

struct ParameterEntry {
    StringRef name;
    std::uint64_t type;
};
static_assert(sizeof(ParameterEntry) == 0x10);

// A native function as the game's constructor builds it (its base, 0x50 bytes); the native's
// table is the binding's, and so is what it puts from 0x50 on.
struct GameNative {
    // The slots of the native's table the VM calls.
    static constexpr std::size_t slotCount = 23;
    static constexpr std::size_t destroySlot = 0;
    static constexpr std::size_t nameSlot = 1;
    static constexpr std::size_t classNameSlot = 2;
    static constexpr std::size_t returnTypeSlot = 4;
    static constexpr std::size_t parameterCountSlot = 5;
    static constexpr std::size_t parameterSlot = 6;
    static constexpr std::size_t hasCallbackSlot = 21;
    static constexpr std::size_t runSlot = 22;

    VirtualTable table;
    std::uint32_t refCount;
    std::uint32_t unknown0C;
    StringRef name;
    StringRef className;
    StringRef unknown20;
    std::uint64_t returnType;
    ParameterEntry* parameters;
    std::uint16_t parameterCount;
    std::uint16_t parameterCountAnswered;  // what the native's count slots answer
    std::uint32_t pad3C;
    std::uint8_t unknown40;
    std::uint8_t unknown41;
    std::uint8_t isLatent;
    std::uint8_t pad43;
    std::uint32_t unknown44;
    StringRef unknown48;
};
static_assert(offsetof(GameNative, refCount) == 0x08);
static_assert(offsetof(GameNative, name) == 0x10);
static_assert(offsetof(GameNative, className) == 0x18);
static_assert(offsetof(GameNative, returnType) == 0x28);
static_assert(offsetof(GameNative, parameters) == 0x30);
static_assert(offsetof(GameNative, parameterCount) == 0x38);
static_assert(offsetof(GameNative, parameterCountAnswered) == 0x3A);
static_assert(offsetof(GameNative, unknown44) == 0x44);
static_assert(offsetof(GameNative, unknown48) == 0x48);
static_assert(sizeof(GameNative) == 0x50);

// --- mod events: the plug-in's own record is the game's (0x20 bytes) ---
static_assert(sizeof(SKSEModCallbackEvent) == 0x20);

// --- movie values: the plug-in's own record is the game's (0x18 bytes) ---
static_assert(sizeof(GFxValue) == 0x18);

}  // namespace image
