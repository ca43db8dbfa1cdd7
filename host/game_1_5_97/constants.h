// Every number the binding to runtime 1.5.97 uses. Each comes from the script extender's public
// source, release 2.0.20 (tag v2.0.20 of ianpatt/skse64), at the place named beside it; "derived"
// marks a number computed there from field order and sizes or from declaration order. Nothing
// here may change without that source saying so.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/game_1_5_97/offset.h"

namespace game_1_5_97 {

// RUNTIME_VERSION_1_5_97, skse64_common/skse_version.h:36. Packed major << 24 | minor << 16 |
// build << 4 | sub: 1.5.97.0.
inline constexpr std::uint32_t runtimeVersion = 0x01050610;
// The version the loader requires of the game's executable for that runtime, packed 16 bits a
// part as it packs the ProductVersion text: 1.5.97.0 exactly,
// skse64_loader_common/IdentifyEXE.cpp:65-85, 261-290.
inline constexpr std::uint64_t productVersion =
    std::uint64_t{runtimeVersion >> 24} << 48 | std::uint64_t{(runtimeVersion >> 16) & 0xFF} << 32 |
    std::uint64_t{(runtimeVersion >> 4) & 0xFFF} << 16 | (runtimeVersion & 0xF);
static_assert(productVersion == 0x0001'0005'0061'0000);

// How the loader tells the game's executable and its builds apart,
// skse64_loader_common/IdentifyEXE.cpp:46-52, 88-151.
namespace executable {
// The version resource's text it reads: \StringFileInfo\040904B0\ProductVersion, keys matched
// ignoring case (VerQueryValue).
inline constexpr std::string_view stringFileInfoKey = "StringFileInfo";
inline constexpr std::string_view stringTableKey = "040904B0";
inline constexpr std::string_view productVersionKey = "ProductVersion";
// Section names: a packed executable, which it refuses; the Windows Store build, which gets
// another build of the extender, with offsets the public source does not hold; the Steam
// executable, which is the normal build.
inline constexpr std::string_view packedSection = "UPX0";
inline constexpr std::string_view storeSection = ".xbld";
inline constexpr std::string_view steamSection = ".bind";
}  // namespace executable

// Offsets from the game executable's base (RelocAddr/RelocPtr, skse64_common/Relocation.h:11-75),
// by what lies there, as the choice of the binding checks them: code in a section with the
// execute flag, data in a section with the write flag. The binding reaches each by its name in
// `rva` below, which builds only for a name of the list of its kind.
inline constexpr auto codeOffsets = std::to_array<ListedOffset>({
    // StringCache::Ref::ctor, skse64/GameTypes.h:130.
    {"stringConstructor", 0x00C28BF0},
    // StringCache::Ref::Set, skse64/GameTypes.h:133.
    {"stringSet", 0x00C28D60},
    // Heap::Allocate, skse64/GameAPI.h:11.
    {"heapAllocate", 0x00C02260},
    // Heap::Free, skse64/GameAPI.h:12.
    {"heapFree", 0x00C02560},
    // LookupFormByID, skse64/GameForms.cpp:4.
    {"lookupFormByID", 0x00194230},
    // EventDispatcher::AddEventSink_Internal, skse64/GameEvents.h:43.
    {"addEventSink", 0x0056B600},
    // NativeFunction::Impl_ctor, skse64/PapyrusNativeFunctions.h:159.
    {"nativeConstructor", 0x01250C80},
    // NativeFunction::Impl_dtor, skse64/PapyrusNativeFunctions.h:160.
    {"nativeDestructor", 0x01250ED0},
    // NativeFunction::Impl_Fn06 (GetParam), skse64/PapyrusNativeFunctions.h:122.
    {"nativeGetParam", 0x01250670},
    // NativeFunction::Impl_Invoke, skse64/PapyrusNativeFunctions.h:123.
    {"nativeInvoke", 0x012507F0},
    // NativeFunction::Impl_Fn10, skse64/PapyrusNativeFunctions.h:125.
    {"nativeFn10", 0x01250750},
    // NativeFunction::Impl_Fn12 (GetParamName), skse64/PapyrusNativeFunctions.h:127.
    {"nativeFn12", 0x01250770},
    // VMArgList::GetOffset, skse64/PapyrusArgs.h:22.
    {"argListOffset", 0x01244970},
    // VMArgList::Get, skse64/PapyrusArgs.h:24.
    {"argListGet", 0x012449D0},
    // VMValue::Destroy, skse64/PapyrusValue.h:121.
    {"valueDestroy", 0x01236D10},
    // GFxValue::ObjectInterface::ReleaseManaged_Internal, skse64/ScaleformValue.h:148.
    {"releaseManaged", 0x00ECB0E0},
});
inline constexpr auto dataOffsets = std::to_array<ListedOffset>({
    // g_mainHeap, a RelocPtr<Heap>: the heap object itself sits here, skse64/GameAPI.cpp:4.
    {"mainHeap", 0x01EBD280},
    // g_dataHandler, holds a DataHandler*, skse64/GameData.cpp:7.
    {"dataHandler", 0x01EBE428},
    // g_menuManager, holds a MenuManager*, skse64/GameMenus.h:1105-1110.
    {"menuManager", 0x01EBEB20},
    // g_playerControls, holds a PlayerControls*, skse64/GameInput.cpp:98-103.
    {"playerControls", 0x02EC5BD8},
    // g_UIStringHolder, holds a UIStringHolder*, skse64/GameMenus.h:943-947; null before the game's
    // UI exists.
    {"uiStringHolder", 0x01EC0A78},
});
using CodeOffset = Offset<codeOffsets>;
using DataOffset = Offset<dataOffsets>;

// The offsets above by the names the binding reaches them by.
namespace rva {
inline constexpr CodeOffset stringConstructor{"stringConstructor"};
inline constexpr CodeOffset stringSet{"stringSet"};
inline constexpr CodeOffset heapAllocate{"heapAllocate"};
inline constexpr CodeOffset heapFree{"heapFree"};
inline constexpr CodeOffset lookupFormByID{"lookupFormByID"};
inline constexpr CodeOffset addEventSink{"addEventSink"};
inline constexpr CodeOffset nativeConstructor{"nativeConstructor"};
inline constexpr CodeOffset nativeDestructor{"nativeDestructor"};
inline constexpr CodeOffset nativeGetParam{"nativeGetParam"};
inline constexpr CodeOffset nativeInvoke{"nativeInvoke"};
inline constexpr CodeOffset nativeFn10{"nativeFn10"};
inline constexpr CodeOffset nativeFn12{"nativeFn12"};
inline constexpr CodeOffset argListOffset{"argListOffset"};
inline constexpr CodeOffset argListGet{"argListGet"};
inline constexpr CodeOffset valueDestroy{"valueDestroy"};
inline constexpr CodeOffset releaseManaged{"releaseManaged"};
inline constexpr DataOffset mainHeap{"mainHeap"};
inline constexpr DataOffset dataHandler{"dataHandler"};
inline constexpr DataOffset menuManager{"menuManager"};
inline constexpr DataOffset playerControls{"playerControls"};
inline constexpr DataOffset uiStringHolder{"uiStringHolder"};
}  // namespace rva

// What the binding reads at a data offset: a pointer (the heap's address alone is used).
inline constexpr std::size_t dataWidth = sizeof(void*);

// Virtual-table slots of the game's objects (byte offset = slot × 8).
namespace slot {
// VMClassRegistry::RegisterFunction, skse64/PapyrusVM.h:222-249 (derived: destructor 0,
// Unk_01…Unk_17 are 1…23).
inline constexpr std::size_t registerFunction = 24;
// GFxMovieView::SetVariable, skse64/ScaleformMovie.h:37 (derived: destructor 0, then 1…15).
inline constexpr std::size_t setVariable = 16;
// GFxMovieView::GetVariable, skse64/ScaleformMovie.h:38 (derived).
inline constexpr std::size_t getVariable = 17;
// IFunction's table, skse64/PapyrusNativeFunctions.h:35-61, in declaration order (slots 6, 16
// and 18 stated by its "entry" comments at :121, 124, 126).
inline constexpr std::size_t functionSlots = 23;
}  // namespace slot

// DataHandler, skse64/GameData.h:339-370.
namespace data_handler {
inline constexpr std::size_t modInfoList = 0xD60;  // ModList.modInfoList, :339, 369, 178
// A bound on the list of files that no real load order reaches (255 full files and 4096 light
// ones, with the empty nodes among them): a walk that passes it runs in a loop.
inline constexpr std::size_t maxListNodes = 0x2000;
}  // namespace data_handler
// tList node, skse64/GameTypes.h:469-473 (derived: item 8, next 8).
namespace list_node {
inline constexpr std::size_t item = 0x00;
inline constexpr std::size_t next = 0x08;
}  // namespace list_node
// ModInfo (TESFile), skse64/GameData.h:89-173.
namespace mod_info {
inline constexpr std::size_t name = 0x058;            // char[0x104] inline, :89
inline constexpr std::size_t nameLength = 0x104;      // :89
inline constexpr std::size_t fileFlags = 0x438;       // :115
inline constexpr std::uint32_t lightFlag = 0x200;     // IsLight, :76, 158-161
inline constexpr std::size_t modIndex = 0x478;        // :127
inline constexpr std::uint8_t notLoadedIndex = 0xFF;  // IsActive, :163
inline constexpr std::size_t description = 0x490;     // BSString, m_data first, :132
}  // namespace mod_info

// MenuManager, skse64/GameMenus.h:1076-1130; its menu table is a tHashSet,
// skse64/GameTypes.h:914-946 (derived: 0x128 + each field's offset).
namespace menu_manager {
inline constexpr std::size_t table = 0x128;         // the tHashSet, skse64/GameMenus.h:1079
inline constexpr std::size_t tableSize = 0x134;     // m_size, a power of two
inline constexpr std::size_t tableEntries = 0x150;  // m_entries
// The game registers a few dozen menus: a table of more entries than this is not its own.
inline constexpr std::uint32_t maxTableSize = 0x1000;
}  // namespace menu_manager
// A menu table entry: MenuTableItem then next, skse64/GameMenus.h:1016-1023,
// skse64/GameTypes.h:918-927; free when next is null.
namespace menu_entry {
inline constexpr std::size_t name = 0x00;
inline constexpr std::size_t instance = 0x08;
inline constexpr std::size_t next = 0x18;
inline constexpr std::size_t size = 0x20;
}  // namespace menu_entry
// IMenu.view, skse64/GameMenus.h:92, 106.
namespace menu {
inline constexpr std::size_t view = 0x10;
}
// GFxValue, skse64/ScaleformValue.h:33-42 (0x18 derived).
namespace gfx_value {
inline constexpr std::size_t objectInterface = 0x00;
inline constexpr std::size_t type = 0x08;
inline constexpr std::size_t data = 0x10;
inline constexpr std::size_t size = 0x18;
}  // namespace gfx_value
// The mode SKSE's UI.Set* pass to SetVariable, skse64/PapyrusUI.cpp:214.
inline constexpr std::uint32_t setVariableMode = 1;

// PlayerControls, skse64/GameInput.h:271-283: 13 handler pointers from 0x170, 8 apart.
namespace player_controls {
inline constexpr std::size_t firstHandler = 0x170;
inline constexpr std::size_t handlerCount = 13;
}  // namespace player_controls
// PlayerInputHandler.unk08, skse64/GameInput.h:225.
namespace input_handler {
inline constexpr std::size_t flag = 0x08;
}

// NativeFunction (game layout), skse64/PapyrusNativeFunctions.h:31-165.
namespace native {
inline constexpr std::size_t fnName = 0x10;       // :132
inline constexpr std::size_t className = 0x18;    // :133
inline constexpr std::size_t str10 = 0x20;        // :134
inline constexpr std::size_t returnType = 0x28;   // :135
inline constexpr std::size_t params = 0x30;       // m_params.data, :136
inline constexpr std::size_t paramsUnk0A = 0x3A;  // what GetNumParams answers, :89, 96
inline constexpr std::size_t unk40 = 0x40;        // :137
inline constexpr std::size_t unk41 = 0x41;        // :138
inline constexpr std::size_t unk44 = 0x44;        // :141
inline constexpr std::size_t str48 = 0x48;        // :142
inline constexpr std::size_t callback = 0x50;     // m_callback, :165 (derived)
inline constexpr std::size_t size = 0x58;         // the game's part; SKSE appends after it
inline constexpr std::size_t paramEntry = 0x10;   // Entry: name, then type at +8, :73-90
inline constexpr std::size_t paramEntryType = 0x08;
inline constexpr std::uint32_t freeFlag = 1;  // bit 0 of a deleting destructor's flags
}  // namespace native

// VMState, skse64/PapyrusNativeFunctions.h:19-28.
namespace vm_state {
inline constexpr std::size_t argList = 0x00;
}
// VMValue, skse64/PapyrusValue.h:41-42, 103-117.
namespace vm_value {
inline constexpr std::size_t type = 0x00;
inline constexpr std::size_t data = 0x08;
inline constexpr std::size_t size = 0x10;
}  // namespace vm_value
// VM type codes, skse64/PapyrusValue.h:66-84.
namespace vm_type {
inline constexpr std::uint64_t none = 0;
inline constexpr std::uint64_t string = 2;
inline constexpr std::uint64_t integer = 3;
inline constexpr std::uint64_t floating = 4;
inline constexpr std::uint64_t boolean = 5;
}  // namespace vm_type

// What the running game can confirm of the facts above, before the binding relies on them.
// Sources: the script extender's skse64/GameRTTI.inl, skse64/GameMenus.h and skse64/GameForms.h at
// the same tag; the layout of the run-time type information is MSVC's for x64 (derived).
namespace rtti {
// The complete-object locator, the 8 bytes before a virtual table's slot 0 pointing at it.
inline constexpr std::size_t locatorBeforeTable = 0x08;
inline constexpr std::size_t locatorSize = 0x18;
inline constexpr std::size_t locatorSignature = 0x00;  // u32, 1 on x64
inline constexpr std::uint32_t x64Signature = 1;
inline constexpr std::size_t locatorOffset = 0x04;          // u32, 0 for the primary table
inline constexpr std::size_t locatorTypeDescriptor = 0x0C;  // u32, an RVA
inline constexpr std::size_t locatorSelf = 0x14;            // u32, the locator's own RVA
}  // namespace rtti

// The type descriptor RVA of each class the binding confirms an object by, GameRTTI.inl, listed
// by the class's name. The binding reaches each by its name in `type_descriptor` below, which
// builds only for a name of this list: the objects the game's image and the benchmarks lay out
// are held to it.
inline constexpr auto checkedClasses = std::to_array<ListedOffset>({
    {"PlayerControls", 0x01E438C8},  // :1152
    // The handlers in PlayerControls' order, movement first, :1153-1165.
    {"MovementHandler", 0x01E43AD8},
    {"LookHandler", 0x01E43B00},
    {"SprintHandler", 0x01E43B28},
    {"ReadyWeaponHandler", 0x01E43B50},
    {"AutoMoveHandler", 0x01E43B80},
    {"ToggleRunHandler", 0x01E43BA8},
    {"ActivateHandler", 0x01E43BD0},
    {"JumpHandler", 0x01E43BF8},
    {"ShoutHandler", 0x01E43C20},
    {"AttackBlockHandler", 0x01E43C48},
    {"RunHandler", 0x01E43C78},
    {"SneakHandler", 0x01E43CA0},
    {"TogglePOVHandler", 0x01E43CC8},
    {"HUDMenu", 0x01E7EDA8},  // :1449
});
using TypeDescriptor = Offset<checkedClasses>;

namespace type_descriptor {
inline constexpr TypeDescriptor playerControls{"PlayerControls"};
inline constexpr TypeDescriptor handlers[player_controls::handlerCount] = {
    TypeDescriptor{"MovementHandler"},  TypeDescriptor{"LookHandler"},
    TypeDescriptor{"SprintHandler"},    TypeDescriptor{"ReadyWeaponHandler"},
    TypeDescriptor{"AutoMoveHandler"},  TypeDescriptor{"ToggleRunHandler"},
    TypeDescriptor{"ActivateHandler"},  TypeDescriptor{"JumpHandler"},
    TypeDescriptor{"ShoutHandler"},     TypeDescriptor{"AttackBlockHandler"},
    TypeDescriptor{"RunHandler"},       TypeDescriptor{"SneakHandler"},
    TypeDescriptor{"TogglePOVHandler"},
};
inline constexpr TypeDescriptor hudMenu{"HUDMenu"};
}  // namespace type_descriptor

// How much of PlayerControls the binding reads: up to its last handler (size 0x1D8, the
// corrected figure of skse64/GameInput.h).
namespace player_controls {
inline constexpr std::size_t readSize = firstHandler + handlerCount * 8;
}

// UIStringHolder (at rva::uiStringHolder): its hudMenu reference, skse64/GameMenus.h:887.
namespace ui_string_holder {
inline constexpr std::size_t hudMenu = 0xA0;
}  // namespace ui_string_holder

// TESForm.formID, skse64/GameForms.h:426.
namespace form {
inline constexpr std::size_t id = 0x14;
}

}  // namespace game_1_5_97
