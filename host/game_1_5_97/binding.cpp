#include "host/game_1_5_97/binding.h"

#include <cstddef>
#include <cstdint>

#include "host/game_1_5_97/choice.h"
#include "host/game_1_5_97/image.h"
#include "host/menus.h"
#include "host/platform.h"

namespace game_1_5_97 {

const std::byte* imageBase = nullptr;

namespace {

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

TESForm* LookupFormByID(std::uint32_t formID) {
    return At<LookupFormCall>(rva::lookupFormByID)(formID);
}

void AddModEventSink(ModEventSource* source, BSTEventSink<SKSEModCallbackEvent>* sink) {
    if (source != nullptr && sink != nullptr) {
        At<AddEventSinkCall>(rva::addEventSink)(source, sink);
    }
}

MenuRegistry* GetMenuRegistry() {
    return reinterpret_cast<MenuRegistry*>(Singleton<MenuManager>(rva::menuManager));
}

// Every used entry of the menu table, in place of the game's hash: the same answer without
// calling the game's hash function.
MovieView* MovieOf(MenuRegistry* registry, const char* internedMenuName) {
    const auto* manager = reinterpret_cast<const MenuManager*>(registry);
    if (manager == nullptr || internedMenuName == nullptr || manager->entries == nullptr) {
        return nullptr;
    }
    for (std::uint32_t i = 0; i < manager->tableSize; ++i) {
        const MenuEntry& entry = manager->entries[i];
        if (entry.next != nullptr && entry.name == internedMenuName) {
            return entry.instance != nullptr ? reinterpret_cast<MovieView*>(entry.instance->view)
                                             : nullptr;
        }
    }
    return nullptr;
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

PlayerControlSet* GetPlayerControlSet() {
    return reinterpret_cast<PlayerControlSet*>(Singleton<PlayerControls>(rva::playerControls));
}

ControlHandler* ControlHandlerAt(PlayerControlSet* controls, std::uint32_t index) {
    auto* set = reinterpret_cast<PlayerControls*>(controls);
    if (set == nullptr || index >= player_controls::handlerCount) {
        return nullptr;
    }
    InputHandler* handler = set->handlers[index];
    return handler != nullptr ? reinterpret_cast<ControlHandler*>(&handler->flag) : nullptr;
}

const GameImage boundImage = {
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

const GameImage* BindToMainExecutable(GameChoice& choice) {
    const platform::ProgramImage program = platform::MainProgramImage();
    choice = ChooseExecutable({program.base, program.size});
    if (choice.mismatch != GameChoice::Mismatch::None) {
        return nullptr;
    }
    imageBase = program.base;
    return &boundImage;
}

}  // namespace game_1_5_97
