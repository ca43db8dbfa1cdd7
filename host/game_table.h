// The game's operations as they sit in the game's image for this runtime. A host program that
// simulates the game exports this table under `gameTableSymbol`; in the game's own executable
// the binding (host/game_1_5_97/) fills it. The plug-in reaches the game through it alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "host/controls.h"
#include "host/game_data.h"
#include "host/gfx_value.h"
#include "host/menus.h"
#include "host/mod_events.h"
#include "host/script_functions.h"

extern "C" {

struct GameTable {
    std::uint32_t runtimeVersion;

    const char* (*InternString)(const char* text);
    void* (*HeapAllocate)(std::size_t size);
    void (*HeapFree)(void* block);

    const LoadedFileTable* (*GetLoadedFileTable)();
    const LoadedFile* (*FindLoadedFile)(const LoadedFileTable* table, const char* name);
    TESForm* (*LookupFormByID)(std::uint32_t formID);

    void (*AddModEventSink)(ModEventSource* source, BSTEventSink<SKSEModCallbackEvent>* sink);
    // True when the registry took the native; false when it was not registered.
    bool (*AddFunction)(FunctionRegistry* registry, NativeFunction* function);

    MenuRegistry* (*GetMenuRegistry)();
    MovieView* (*MovieOf)(MenuRegistry* registry, const char* internedMenuName);
    bool (*ReadVariable)(MovieView* movie, GFxValue* value, const char* path);
    bool (*WriteVariable)(MovieView* movie, const char* path, const GFxValue* value,
                          std::uint32_t mode);
    void (*ReleaseValue)(GFxValue::ObjectInterface* objectInterface, GFxValue* value, void* data);

    PlayerControlSet* (*GetPlayerControlSet)();
    ControlHandler* (*ControlHandlerAt)(PlayerControlSet* controls, std::uint32_t index);
};
}

inline constexpr const char* gameTableSymbol = "gameTable";

// Every entry of the table after `runtimeVersion`, in order: its name and where it sits. The
// tests walk each table the plug-in may get (the simulated one, the one that finds nothing, the
// binding) and host/README.md's table with it, so an entry forgotten in any of them fails a test
// that names the place.
struct GameTableEntry {
    const char* name;
    std::size_t offset;
};

inline constexpr GameTableEntry gameTableEntries[] = {
    {"InternString", offsetof(GameTable, InternString)},
    {"HeapAllocate", offsetof(GameTable, HeapAllocate)},
    {"HeapFree", offsetof(GameTable, HeapFree)},
    {"GetLoadedFileTable", offsetof(GameTable, GetLoadedFileTable)},
    {"FindLoadedFile", offsetof(GameTable, FindLoadedFile)},
    {"LookupFormByID", offsetof(GameTable, LookupFormByID)},
    {"AddModEventSink", offsetof(GameTable, AddModEventSink)},
    {"AddFunction", offsetof(GameTable, AddFunction)},
    {"GetMenuRegistry", offsetof(GameTable, GetMenuRegistry)},
    {"MovieOf", offsetof(GameTable, MovieOf)},
    {"ReadVariable", offsetof(GameTable, ReadVariable)},
    {"WriteVariable", offsetof(GameTable, WriteVariable)},
    {"ReleaseValue", offsetof(GameTable, ReleaseValue)},
    {"GetPlayerControlSet", offsetof(GameTable, GetPlayerControlSet)},
    {"ControlHandlerAt", offsetof(GameTable, ControlHandlerAt)},
};
// An entry added to the table and not to the list, or listed out of order, fails here.
static_assert(sizeof(GameTable) ==
              offsetof(GameTable, InternString) + std::size(gameTableEntries) * sizeof(void (*)()));
static_assert([] {
    std::size_t expected = offsetof(GameTable, InternString);
    for (const GameTableEntry& entry : gameTableEntries) {
        if (entry.offset != expected) {
            return false;
        }
        expected += sizeof(void (*)());
    }
    return true;
}());

// The table of the game this process runs, chosen once without a game call: the exported one,
// else the binding when the main executable is the game of runtime 1.5.97, else a table that
// finds nothing.
const GameTable& TheGameTable();
// False when the process is neither: there is no game for the plug-in to work on.
bool HasGameBinding();
// Null while the game is what the binding expects (and always for the exported table); once a
// check of the running game fails, the first failed fact and its offset, as a line of text. Each
// object still answers once it passes its own check; the player controls and their handlers,
// which only the plug-in's scenes use, answer only when they passed before.
const char* GameMismatch();
// Null while no fact on the way to the menus has failed (the menu table, the HUD menu's class,
// the UI string holder's "HUD Menu"); else the first such fact, the very text of GameMismatch()
// when it was the first. From then on no menu is reached through the table: MovieOf answers null.
const char* MenuMismatch();
// True once every object of the game the plug-in uses has passed its check (the player controls
// and their 13 handlers, the HUD menu, the UI string holder's "HUD Menu") and no fact has
// failed; never for the exported table, which has nothing to check.
bool GameObjectsConfirmed();
