#include "host/game_1_5_97/binding.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/game_1_5_97/choice.h"
#include "host/game_1_5_97/image.h"
#include "host/game_1_5_97/mismatch.h"
#include "host/game_1_5_97/rtti.h"
#include "host/menus.h"
#include "host/platform.h"

namespace game_1_5_97 {

const std::byte* imageBase = nullptr;

namespace {

ImageRange image;

using StringConstructor = void* VEILORA_GAME_CALL(const char** ref, const char* text);
using HeapAllocateCall = void* VEILORA_GAME_CALL(void* heap, std::size_t size,
                                                 std::size_t alignment, bool aligned);
using HeapFreeCall = void VEILORA_GAME_CALL(void* heap, void* block, bool aligned);
using LookupFormCall = TESForm* VEILORA_GAME_CALL(std::uint32_t formID);
using AddEventSinkCall = void VEILORA_GAME_CALL(void* dispatcher, void* sink);
using GetVariableCall = bool VEILORA_GAME_CALL(MovieViewObject* movie, GFxValue* out,
                                               const char* path);
using SetVariableCall = void VEILORA_GAME_CALL(MovieViewObject* movie, const char* path,
                                               const GFxValue* value, std::uint32_t mode);
using ReleaseManagedCall = void VEILORA_GAME_CALL(GFxValue::ObjectInterface* objectInterface,
                                                  GFxValue* value, void* data);

static_assert(MovieView::writeMode == setVariableMode, "the plug-in writes as the game's natives");

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// As the game's _stricmp, within the file name's inline array.
bool FileNameIs(const char (&fileName)[mod_info::nameLength], const char* name) {
    for (std::size_t i = 0; i < mod_info::nameLength; ++i) {
        if (AsciiLower(fileName[i]) != AsciiLower(name[i])) {
            return false;
        }
        if (name[i] == '\0') {
            return true;
        }
    }
    return false;
}

const char* InternString(const char* text) {
    const char* ref = nullptr;
    At<StringConstructor>(rva::stringConstructor)(&ref, text);
    return ref;
}

void* HeapAllocate(std::size_t size) {
    return At<HeapAllocateCall>(rva::heapAllocate)(At<void>(rva::mainHeap), size, 0, false);
}

void HeapFree(void* block) {
    At<HeapFreeCall>(rva::heapFree)(At<void>(rva::mainHeap), block, false);
}

const LoadedFileTable* GetLoadedFileTable() {
    return reinterpret_cast<const LoadedFileTable*>(Singleton<DataHandler>(rva::dataHandler));
}

// The first file of the list with this name, as the script extender's lookup finds it; found
// only when it is in the load order and not light (an 8-bit index cannot name a light file's
// forms). The record is this thread's, valid until it asks again.
const LoadedFile* FindLoadedFile(const LoadedFileTable* table, const char* name) {
    if (table == nullptr || name == nullptr) {
        return nullptr;
    }
    const auto* handler = reinterpret_cast<const DataHandler*>(table);
    for (const ListNode* node = &handler->modInfoList; node != nullptr; node = node->next) {
        const auto* file = static_cast<const ModInfo*>(node->item);
        if (file == nullptr || !FileNameIs(file->name, name)) {
            continue;
        }
        if (file->modIndex == mod_info::notLoadedIndex ||
            (file->fileFlags & mod_info::lightFlag) != 0) {
            return nullptr;
        }
        thread_local LoadedFile found;
        found = {.fileName = file->name,
                 .loadOrderIndex = file->modIndex,
                 .description = file->description};
        return &found;
    }
    return nullptr;
}

// A form the lookup answers carries the id asked: one read, on every lookup.
TESForm* LookupFormByID(std::uint32_t formID) {
    TESForm* form = At<LookupFormCall>(rva::lookupFormByID)(formID);
    if (form == nullptr) {
        return nullptr;
    }
    const auto* idField = reinterpret_cast<const std::byte*>(form) + form::id;
    std::uint32_t carried = 0;
    if (!platform::IsReadableMemory(idField, sizeof carried) ||
        (std::memcpy(&carried, idField, sizeof carried), carried != formID)) {
        RecordMismatch(
            "LookupFormByID (0x%08X) answers for the id 0x%08X a form that does not "
            "carry it at +0x%02X",
            static_cast<unsigned>(rva::lookupFormByID), formID, static_cast<unsigned>(form::id));
        return nullptr;
    }
    return form;
}

void AddModEventSink(ModEventSource* source, BSTEventSink<SKSEModCallbackEvent>* sink) {
    if (source != nullptr && sink != nullptr) {
        At<AddEventSinkCall>(rva::addEventSink)(source, sink);
    }
}

MenuRegistry* GetMenuRegistry() {
    return reinterpret_cast<MenuRegistry*>(Singleton<MenuManager>(rva::menuManager));
}

// "HUD Menu" as the game's string cache holds it; interned at the first menu lookup, which comes
// only once the game runs.
const char* HudMenuName() {
    static const char* const name = InternString("HUD Menu");
    return name;
}

// The HUD menu whose class was confirmed; null until one is.
std::atomic<const Menu*> checkedHudMenu{nullptr};

// Before the first write to the HUD's movie: the game's own "HUD Menu", once the game's UI has
// made it, is the string cache's, and the HUD menu's instance is of the class HUDMenu. A menu
// that is not open has nothing to check yet.
bool HudMenuMatches(const Menu* instance) {
    if (Mismatched()) {
        return false;
    }
    if (const auto* holder = Singleton<const std::byte>(rva::uiStringHolder)) {
        const std::byte* field = holder + ui_string_holder::hudMenu;
        const char* gameName = nullptr;
        if (!platform::IsReadableMemory(field, sizeof gameName) ||
            (std::memcpy(&gameName, field, sizeof gameName), gameName != HudMenuName())) {
            RecordMismatch(
                "the string cache's \"HUD Menu\" is not the UI string holder's "
                "(0x%08X, +0x%02X)",
                static_cast<unsigned>(rva::uiStringHolder),
                static_cast<unsigned>(ui_string_holder::hudMenu));
            return false;
        }
    }
    if (instance == nullptr) {
        return true;
    }
    if (CheckClass(instance, sizeof(Menu), image, type_descriptor::hudMenu) !=
        ClassCheck::Matches) {
        RecordMismatch(
            "the \"HUD Menu\" of the menu manager's table (0x%08X, +0x%03X) is not "
            "of the class HUDMenu, type descriptor 0x%08X",
            static_cast<unsigned>(rva::menuManager),
            static_cast<unsigned>(menu_manager::tableEntries),
            static_cast<unsigned>(type_descriptor::hudMenu));
        return false;
    }
    checkedHudMenu.store(instance, std::memory_order_release);
    return true;
}

// Every used entry of the menu table, in place of the game's hash: the same answer without
// calling the game's hash function. The HUD's menu answers once its class is confirmed: after
// that, a comparison.
MovieView* MovieOf(MenuRegistry* registry, const char* internedMenuName) {
    const auto* manager = reinterpret_cast<const MenuManager*>(registry);
    if (manager == nullptr || internedMenuName == nullptr) {
        return nullptr;
    }
    const Menu* instance = nullptr;
    for (std::uint32_t i = 0; manager->entries != nullptr && i < manager->tableSize; ++i) {
        const MenuEntry& entry = manager->entries[i];
        if (entry.next != nullptr && entry.name == internedMenuName) {
            instance = entry.instance;
            break;
        }
    }
    if ((instance == nullptr || instance != checkedHudMenu.load(std::memory_order_acquire)) &&
        internedMenuName == HudMenuName() && !HudMenuMatches(instance)) {
        return nullptr;
    }
    return instance != nullptr ? reinterpret_cast<MovieView*>(instance->view) : nullptr;
}

bool ReadVariable(MovieView* movie, GFxValue* value, const char* path) {
    auto* view = reinterpret_cast<MovieViewObject*>(movie);
    return view != nullptr && Slot<GetVariableCall>(view, slot::getVariable)(view, value, path);
}

// The game's write answers nothing; the plug-in ignores the answer anyway.
bool WriteVariable(MovieView* movie, const char* path, const GFxValue* value, std::uint32_t mode) {
    auto* view = reinterpret_cast<MovieViewObject*>(movie);
    if (view == nullptr) {
        return false;
    }
    Slot<SetVariableCall>(view, slot::setVariable)(view, path, value, mode);
    return true;
}

void ReleaseValue(GFxValue::ObjectInterface* objectInterface, GFxValue* value, void* data) {
    if (objectInterface != nullptr) {
        At<ReleaseManagedCall>(rva::releaseManaged)(objectInterface, value, data);
    }
}

constexpr const char* handlerNames[player_controls::handlerCount] = {
    "movement",
    "look",
    "sprint",
    "ready weapon",
    "auto-move",
    "toggle run",
    "activate",
    "jump",
    "shout",
    "attack and block",
    "run",
    "sneak",
    "toggle point of view",
};

// The player controls, and each handler, whose classes were confirmed; null until they are.
std::atomic<const PlayerControls*> checkedControls{nullptr};
std::atomic<const InputHandler*> checkedHandlers[player_controls::handlerCount] = {};

bool HandlerMatches(std::uint32_t index, const InputHandler* handler) {
    if (CheckClass(handler, sizeof(InputHandler), image, type_descriptor::handlers[index]) !=
        ClassCheck::Matches) {
        RecordMismatch(
            "the handler at PlayerControls+0x%03X is not the %s handler, type "
            "descriptor 0x%08X",
            static_cast<unsigned>(player_controls::firstHandler + index * 8), handlerNames[index],
            static_cast<unsigned>(type_descriptor::handlers[index]));
        return false;
    }
    checkedHandlers[index].store(handler, std::memory_order_release);
    return true;
}

// Before the first handler is written: the player controls are of their class, and so is every
// handler there, in order.
bool ControlsMatch(const PlayerControls* set) {
    if (Mismatched()) {
        return false;
    }
    if (CheckClass(set, player_controls::readSize, image, type_descriptor::playerControls) !=
        ClassCheck::Matches) {
        RecordMismatch(
            "the player controls (0x%08X) are not of the class PlayerControls, type "
            "descriptor 0x%08X",
            static_cast<unsigned>(rva::playerControls),
            static_cast<unsigned>(type_descriptor::playerControls));
        return false;
    }
    for (std::uint32_t index = 0; index < player_controls::handlerCount; ++index) {
        const InputHandler* handler = set->handlers[index];
        if (handler != nullptr && !HandlerMatches(index, handler)) {
            return false;
        }
    }
    checkedControls.store(set, std::memory_order_release);
    return true;
}

PlayerControlSet* GetPlayerControlSet() {
    PlayerControls* set = Singleton<PlayerControls>(rva::playerControls);
    if (set == nullptr ||
        (set != checkedControls.load(std::memory_order_acquire) && !ControlsMatch(set))) {
        return nullptr;
    }
    return reinterpret_cast<PlayerControlSet*>(set);
}

ControlHandler* ControlHandlerAt(PlayerControlSet* controls, std::uint32_t index) {
    auto* set = reinterpret_cast<PlayerControls*>(controls);
    if (set == nullptr || index >= player_controls::handlerCount) {
        return nullptr;
    }
    InputHandler* handler = set->handlers[index];
    // A handler that came after the controls were checked is checked on its own.
    if (handler == nullptr || (handler != checkedHandlers[index].load(std::memory_order_acquire) &&
                               (Mismatched() || !HandlerMatches(index, handler)))) {
        return nullptr;
    }
    return reinterpret_cast<ControlHandler*>(&handler->flag);
}

const GameTable boundTable = {
    .runtimeVersion = runtimeVersion,
    .InternString = InternString,
    .HeapAllocate = HeapAllocate,
    .HeapFree = HeapFree,
    .GetLoadedFileTable = GetLoadedFileTable,
    .FindLoadedFile = FindLoadedFile,
    .LookupFormByID = LookupFormByID,
    .AddModEventSink = AddModEventSink,
    .AddFunction = AddFunction,
    .GetMenuRegistry = GetMenuRegistry,
    .MovieOf = MovieOf,
    .ReadVariable = ReadVariable,
    .WriteVariable = WriteVariable,
    .ReleaseValue = ReleaseValue,
    .GetPlayerControlSet = GetPlayerControlSet,
    .ControlHandlerAt = ControlHandlerAt,
};

}  // namespace

const GameTable* BindToMainExecutable(GameChoice& choice) {
    const platform::ProgramImage program = platform::MainProgramImage();
    choice = ChooseExecutable({program.base, program.size}, platform::CurrentInterfaceLanguages());
    if (choice.mismatch != GameChoice::Mismatch::None) {
        return nullptr;
    }
    return BindToImage(program.base, program.size);
}

const GameTable* BindToImage(const std::byte* base, std::size_t size) {
    imageBase = base;
    image = {.base = base, .size = size};
    return &boundTable;
}

}  // namespace game_1_5_97
