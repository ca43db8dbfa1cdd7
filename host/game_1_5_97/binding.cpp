#include "host/game_1_5_97/binding.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "host/game_1_5_97/choice.h"
#include "host/game_1_5_97/image.h"
#include "host/game_1_5_97/mismatch.h"
#include "host/game_1_5_97/rtti.h"
#include "host/game_1_5_97/tables.h"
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

const char* InternString(const char* text) {
    const char* ref = nullptr;
    // The game's string object is a single pointer, so its constructor can build it in the local.
    // The result is meant for comparison by address, as MovieOf does.
    At<StringConstructor>(rva::stringConstructor)(&ref, text);
    return ref;
}

void* HeapAllocate(std::size_t size) {
    // At and not Singleton, because the heap object itself lies at this offset; following it as a
    // pointer would read the heap's first bytes as an address.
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
    const ModInfo* file = nullptr;
    switch (FindInFileList(reinterpret_cast<const DataHandler*>(table), name, file)) {
        case FileListWalk::Found:
            break;
        case FileListWalk::NotFound:
            return nullptr;
        case FileListWalk::HandlerUnreadable:
            RecordMismatch("the data handler (0x%08X) lies in memory that cannot be read",
                           static_cast<unsigned>(rva::dataHandler));
            return nullptr;
        case FileListWalk::NodeUnreadable:
            RecordMismatch(
                "a node of the data handler's list of files (0x%08X, +0x%03X) lies in memory "
                "that cannot be read",
                static_cast<unsigned>(rva::dataHandler),
                static_cast<unsigned>(data_handler::modInfoList));
            return nullptr;
        case FileListWalk::FileUnreadable:
            RecordMismatch(
                "a file of the data handler's list of files (0x%08X, +0x%03X) lies in memory "
                "that cannot be read",
                static_cast<unsigned>(rva::dataHandler),
                static_cast<unsigned>(data_handler::modInfoList));
            return nullptr;
        case FileListWalk::TooLong:
            RecordMismatch("the data handler's list of files (0x%08X, +0x%03X) runs past %u nodes",
                           static_cast<unsigned>(rva::dataHandler),
                           static_cast<unsigned>(data_handler::modInfoList),
                           static_cast<unsigned>(data_handler::maxListNodes));
            return nullptr;
    }
    if (file->modIndex == mod_info::notLoadedIndex ||
        (file->fileFlags & mod_info::lightFlag) != 0) {
        return nullptr;
    }
    thread_local LoadedFile found;
    found = {
        .fileName = file->name, .loadOrderIndex = file->modIndex, .description = file->description};
    return &found;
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

// The HUD menu whose class was confirmed, and the UI string holder whose "HUD Menu" was; null
// until one is.
std::atomic<const Menu*> checkedHudMenu{nullptr};
std::atomic<const std::byte*> checkedHolder{nullptr};
// Another menu's instance last confirmed readable: scripts mostly call one menu again and again.
std::atomic<const Menu*> readableMenu{nullptr};

void NoteIfConfirmed();

// The game's own "HUD Menu", once the game's UI has made it, is the string cache's. The holder
// that passed is kept: asked again, a comparison.
bool HolderMatches() {
    const auto* holder = Singleton<const std::byte>(rva::uiStringHolder);
    if (holder == nullptr || holder == checkedHolder.load(std::memory_order_acquire)) {
        return true;
    }
    const std::byte* field = holder + ui_string_holder::hudMenu;
    const char* gameName = nullptr;
    if (!platform::IsReadableMemory(field, sizeof gameName) ||
        (std::memcpy(&gameName, field, sizeof gameName), gameName != HudMenuName())) {
        RecordMenuMismatch(
            "the string cache's \"HUD Menu\" is not the UI string holder's (0x%08X, +0x%02X)",
            static_cast<unsigned>(rva::uiStringHolder),
            static_cast<unsigned>(ui_string_holder::hudMenu));
        return false;
    }
    checkedHolder.store(holder, std::memory_order_release);
    NoteIfConfirmed();
    return true;
}

// Before the first write to the HUD's movie: the HUD menu's instance is of the class HUDMenu.
bool HudMenuMatches(const Menu* instance) {
    const ClassCheck check = CheckClass(instance, sizeof(Menu), image, type_descriptor::hudMenu);
    if (check == ClassCheck::UnreadableObject) {
        RecordMenuMismatch(
            "the \"HUD Menu\" of the menu manager's table (0x%08X, +0x%03X) lies in memory that "
            "cannot be read",
            static_cast<unsigned>(rva::menuManager),
            static_cast<unsigned>(menu_manager::tableEntries));
        return false;
    }
    if (check != ClassCheck::Matches) {
        RecordMenuMismatch(
            "the \"HUD Menu\" of the menu manager's table (0x%08X, +0x%03X) is not "
            "of the class HUDMenu, type descriptor 0x%08X",
            static_cast<unsigned>(rva::menuManager),
            static_cast<unsigned>(menu_manager::tableEntries),
            static_cast<unsigned>(type_descriptor::hudMenu));
        return false;
    }
    checkedHudMenu.store(instance, std::memory_order_release);
    NoteIfConfirmed();
    return true;
}

// Another menu has no class of its own to check: its instance is read only where it is
// readable memory.
bool OtherMenuReadable(const Menu* instance) {
    if (instance == readableMenu.load(std::memory_order_acquire)) {
        return true;
    }
    if (!platform::IsReadableMemory(instance, sizeof(Menu))) {
        RecordMenuMismatch(
            "a menu of the menu manager's table (0x%08X, +0x%03X) lies in memory that cannot be "
            "read",
            static_cast<unsigned>(rva::menuManager),
            static_cast<unsigned>(menu_manager::tableEntries));
        return false;
    }
    readableMenu.store(instance, std::memory_order_release);
    return true;
}

// The movie views last confirmed readable, the HUD's and another menu's: a view is read for its
// table, and its table for the slots the binding calls.
std::atomic<const MovieViewObject*> readableHudView{nullptr};
std::atomic<const MovieViewObject*> readableOtherView{nullptr};

bool ViewReadable(const MovieViewObject* view, std::atomic<const MovieViewObject*>& readable) {
    if (view == nullptr || view == readable.load(std::memory_order_acquire)) {
        return true;
    }
    constexpr std::size_t slotsRead = (std::max(slot::getVariable, slot::setVariable) + 1);
    Table table = nullptr;
    if (!platform::IsReadableMemory(view, sizeof(MovieViewObject)) ||
        (std::memcpy(&table, view, sizeof table),
         !platform::IsReadableMemory(table, slotsRead * sizeof(Entry)))) {
        RecordMenuMismatch(
            "the movie view of a menu of the menu manager's table (0x%08X, +0x%03X, then "
            "+0x%02X) lies in memory that cannot be read",
            static_cast<unsigned>(rva::menuManager),
            static_cast<unsigned>(menu_manager::tableEntries), static_cast<unsigned>(menu::view));
        return false;
    }
    readable.store(view, std::memory_order_release);
    return true;
}

void RecordTableMismatch(MenuTableCheck check, const MenuManager* manager) {
    switch (check) {
        case MenuTableCheck::Walkable:
            return;
        case MenuTableCheck::ManagerUnreadable:
            RecordMenuMismatch("the menu manager (0x%08X) lies in memory that cannot be read",
                               static_cast<unsigned>(rva::menuManager));
            return;
        case MenuTableCheck::SizeOutOfBounds:
            RecordMenuMismatch(
                "the menu manager's table (0x%08X, +0x%03X) holds %u entries, not a power of two "
                "up to %u",
                static_cast<unsigned>(rva::menuManager),
                static_cast<unsigned>(menu_manager::tableSize),
                static_cast<unsigned>(manager->tableSize),
                static_cast<unsigned>(menu_manager::maxTableSize));
            return;
        case MenuTableCheck::EntriesUnreadable:
            RecordMenuMismatch(
                "the menu manager's table (0x%08X, +0x%03X) lies in memory that cannot be read",
                static_cast<unsigned>(rva::menuManager),
                static_cast<unsigned>(menu_manager::tableEntries));
            return;
    }
}

// Every used entry of the menu table, in place of the game's hash: the same answer without
// calling the game's hash function. Once a fact on the way to the menus failed, no menu answers.
// The HUD's menu answers once its class and the holder's name are confirmed: after that, two
// comparisons.
MovieView* MovieOf(MenuRegistry* registry, const char* internedMenuName) {
    const auto* manager = reinterpret_cast<const MenuManager*>(registry);
    if (manager == nullptr || internedMenuName == nullptr || MenusMismatched()) {
        return nullptr;
    }
    MenuTable table;
    if (const MenuTableCheck check = ConfirmMenuTable(manager, table);
        check != MenuTableCheck::Walkable) {
        RecordTableMismatch(check, manager);
        return nullptr;
    }
    const Menu* instance = nullptr;
    for (std::uint32_t i = 0; i < table.size; ++i) {
        const MenuEntry& entry = table.entries[i];
        if (entry.next != nullptr && entry.name == internedMenuName) {
            instance = entry.instance;
            break;
        }
    }
    const bool hud = internedMenuName == HudMenuName();
    if (hud) {
        if (!HolderMatches() ||
            (instance != nullptr && instance != checkedHudMenu.load(std::memory_order_acquire) &&
             !HudMenuMatches(instance))) {
            return nullptr;
        }
    } else if (instance != nullptr && !OtherMenuReadable(instance)) {
        return nullptr;
    }
    if (instance == nullptr ||
        !ViewReadable(instance->view, hud ? readableHudView : readableOtherView)) {
        return nullptr;
    }
    return reinterpret_cast<MovieView*>(instance->view);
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
    // The object goes in as the first argument, since the slot holds a member function called
    // through a plain pointer. The true that follows means only that the call was made.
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
// Set once every object above, the HUD menu and the holder's name have passed.
std::atomic<bool> confirmed{false};

// What the game is confirmed by, each named as the plug-in's line names it: a check added here
// is one the line must name (a test holds the two together).
struct Confirmation {
    const char* name;
    bool (*passed)();
};
constexpr Confirmation confirmations[] = {
    {"the player controls",
     [] { return checkedControls.load(std::memory_order_acquire) != nullptr; }},
    {"their 13 handlers",
     [] {
         return std::ranges::all_of(checkedHandlers, [](const auto& handler) {
             return handler.load(std::memory_order_acquire) != nullptr;
         });
     }},
    {"the HUD menu", [] { return checkedHudMenu.load(std::memory_order_acquire) != nullptr; }},
    {"the UI string holder's \"HUD Menu\"",
     [] { return checkedHolder.load(std::memory_order_acquire) != nullptr; }},
};
static_assert(player_controls::handlerCount == 13, "the handlers' confirmation names their count");

void NoteIfConfirmed() {
    if (std::ranges::all_of(confirmations, [](const Confirmation& c) { return c.passed(); })) {
        confirmed.store(true, std::memory_order_release);
    }
}

bool HandlerMatches(std::uint32_t index, const InputHandler* handler) {
    const ClassCheck check =
        CheckClass(handler, sizeof(InputHandler), image, type_descriptor::handlers[index]);
    const auto offset = static_cast<unsigned>(player_controls::firstHandler + index * 8);
    if (check == ClassCheck::UnreadableObject) {
        RecordMismatch("the handler at PlayerControls+0x%03X lies in memory that cannot be read",
                       offset);
        return false;
    }
    if (check != ClassCheck::Matches) {
        RecordMismatch(
            "the handler at PlayerControls+0x%03X is not the %s handler, type "
            "descriptor 0x%08X",
            offset, handlerNames[index], static_cast<unsigned>(type_descriptor::handlers[index]));
        return false;
    }
    checkedHandlers[index].store(handler, std::memory_order_release);
    NoteIfConfirmed();
    return true;
}

// Before the first handler is written: the player controls are of their class, and so is every
// handler there, in order.
bool ControlsMatch(const PlayerControls* set) {
    if (Mismatched()) {
        return false;
    }
    const ClassCheck check =
        CheckClass(set, player_controls::readSize, image, type_descriptor::playerControls);
    if (check == ClassCheck::UnreadableObject) {
        RecordMismatch("the player controls (0x%08X) lie in memory that cannot be read",
                       static_cast<unsigned>(rva::playerControls));
        return false;
    }
    if (check != ClassCheck::Matches) {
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
    NoteIfConfirmed();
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

std::vector<std::string_view> ConfirmationNames() {
    std::vector<std::string_view> names;
    for (const Confirmation& confirmation : confirmations) {
        names.emplace_back(confirmation.name);
    }
    return names;
}

bool ObjectsConfirmed() {
    return confirmed.load(std::memory_order_acquire) && !Mismatched();
}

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
