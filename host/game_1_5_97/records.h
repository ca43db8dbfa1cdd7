// The game's own records that the binding reads and writes, laid out as runtime 1.5.97 lays them
// out (constants.h names where each offset is stated). Only the fields the binding touches are
// named; the rest is padding. The game's functions and tables are called in the Windows x64
// convention: `VEILORA_GAME_CALL` marks every pointer to them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/game_1_5_97/constants.h"
#include "host/gfx_value.h"

#if defined(__GNUC__) || defined(__clang__)
#define VEILORA_GAME_CALL __attribute__((ms_abi))
#else
#define VEILORA_GAME_CALL
#endif

namespace game_1_5_97 {

// A table of the game's, or one the binding hands the game: a plain array of function
// pointers, never a C++ class (other compilers lay out a virtual destructor differently).
using Entry = void (*)();
using Table = const Entry*;

struct ListNode {
    void* item;
    ListNode* next;
};
static_assert(offsetof(ListNode, item) == list_node::item &&
              offsetof(ListNode, next) == list_node::next);

struct DataHandler {
    std::byte before[data_handler::modInfoList];
    ListNode modInfoList;  // the head node, stored inline
};
static_assert(offsetof(DataHandler, modInfoList) == data_handler::modInfoList);

struct ModInfo {
    std::byte before[mod_info::name];
    char name[mod_info::nameLength];
    std::byte afterName[mod_info::fileFlags - mod_info::name - mod_info::nameLength];
    std::uint32_t fileFlags;
    std::byte afterFlags[mod_info::modIndex - mod_info::fileFlags - sizeof(std::uint32_t)];
    std::uint8_t modIndex;
    std::byte afterIndex[mod_info::description - mod_info::modIndex - 1];
    const char* description;  // BSString::m_data, may be null
};
static_assert(offsetof(ModInfo, name) == mod_info::name &&
              offsetof(ModInfo, fileFlags) == mod_info::fileFlags &&
              offsetof(ModInfo, modIndex) == mod_info::modIndex &&
              offsetof(ModInfo, description) == mod_info::description);

struct MovieViewObject {
    Table table;
};

struct Menu {
    std::byte before[menu::view];
    MovieViewObject* view;  // may be null
};
static_assert(offsetof(Menu, view) == menu::view);

struct MenuEntry {
    const char* name;  // interned
    Menu* instance;    // null while the menu is not open
    void* constructor;
    MenuEntry* next;  // null for a free entry
};
static_assert(offsetof(MenuEntry, name) == menu_entry::name &&
              offsetof(MenuEntry, instance) == menu_entry::instance &&
              offsetof(MenuEntry, next) == menu_entry::next &&
              sizeof(MenuEntry) == menu_entry::size);

struct MenuManager {
    std::byte before[menu_manager::tableSize];
    std::uint32_t tableSize;  // a power of two
    std::byte
        afterSize[menu_manager::tableEntries - menu_manager::tableSize - sizeof(std::uint32_t)];
    MenuEntry* entries;  // null for an empty table
};
static_assert(offsetof(MenuManager, tableSize) == menu_manager::tableSize &&
              offsetof(MenuManager, entries) == menu_manager::tableEntries);

// The plug-in's GFxValue is handed to the movie as it is, so it must be the game's record.
static_assert(offsetof(GFxValue, objectInterface) == gfx_value::objectInterface &&
              offsetof(GFxValue, type) == gfx_value::type &&
              offsetof(GFxValue, data) == gfx_value::data && sizeof(GFxValue) == gfx_value::size);

struct InputHandler {
    Table table;
    std::uint32_t flag;
};
static_assert(offsetof(InputHandler, flag) == input_handler::flag);

struct PlayerControls {
    std::byte before[player_controls::firstHandler];
    InputHandler* handlers[player_controls::handlerCount];  // each may be null
};
static_assert(offsetof(PlayerControls, handlers) == player_controls::firstHandler &&
              sizeof(InputHandler*) == 8);

struct ParamEntry {
    const char* name;
    std::uint64_t type;
};
static_assert(offsetof(ParamEntry, type) == native::paramEntryType &&
              sizeof(ParamEntry) == native::paramEntry);

// The game's part of a native function object; what the binding keeps follows it.
struct GameNative {
    Table table;
    std::uint32_t refCount;
    std::uint32_t refUnk04;
    const char* fnName;
    const char* className;
    const char* str10;
    std::uint64_t returnType;
    ParamEntry* params;
    std::uint16_t numParams;
    std::uint16_t paramsUnk0A;
    std::uint32_t paramsPad;
    std::uint8_t unk40;
    std::uint8_t unk41;
    std::uint8_t isLatent;
    std::uint8_t pad43;
    std::uint32_t unk44;
    const char* str48;
    void* callback;
};
static_assert(offsetof(GameNative, fnName) == native::fnName &&
              offsetof(GameNative, className) == native::className &&
              offsetof(GameNative, str10) == native::str10 &&
              offsetof(GameNative, returnType) == native::returnType &&
              offsetof(GameNative, params) == native::params &&
              offsetof(GameNative, paramsUnk0A) == native::paramsUnk0A &&
              offsetof(GameNative, unk40) == native::unk40 &&
              offsetof(GameNative, unk41) == native::unk41 &&
              offsetof(GameNative, unk44) == native::unk44 &&
              offsetof(GameNative, str48) == native::str48 &&
              offsetof(GameNative, callback) == native::callback &&
              sizeof(GameNative) == native::size);

struct VMState {
    void* argList;
};
static_assert(offsetof(VMState, argList) == vm_state::argList);

struct VMValue {
    std::uint64_t type;
    union Data {
        std::int32_t i;
        std::uint32_t u;
        float f;
        bool b;
        const char* str;  // an interned text
    } data;
};
static_assert(offsetof(VMValue, type) == vm_value::type &&
              offsetof(VMValue, data) == vm_value::data && sizeof(VMValue) == vm_value::size);

}  // namespace game_1_5_97
