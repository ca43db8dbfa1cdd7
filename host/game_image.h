// The game's operations as they sit in the game's image for this runtime. The host program
// exports this table under `gameImageSymbol`; the plug-in finds it at run time and reaches the
// game through it alone. Binding to another game image means filling this table differently.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/controls.h"
#include "host/game_data.h"
#include "host/gfx_value.h"
#include "host/menus.h"
#include "host/mod_events.h"
#include "host/script_functions.h"

extern "C" {

struct GameImage {
    std::uint32_t runtimeVersion;

    const char* (*InternString)(const char* text);
    void* (*HeapAllocate)(std::size_t size);
    void (*HeapFree)(void* block);

    const LoadedFileTable* (*GetLoadedFileTable)();
    const LoadedFile* (*FindLoadedFile)(const LoadedFileTable* table, const char* name);
    TESForm* (*LookupFormByID)(std::uint32_t formID);

    void (*AddModEventSink)(ModEventSource* source, BSTEventSink<SKSEModCallbackEvent>* sink);
    void (*AddFunction)(FunctionRegistry* registry, NativeFunction* function);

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

inline constexpr const char* gameImageSymbol = "gameImage";

// The table of the game this process runs; a table that finds nothing when the process
// exports none.
const GameImage& TheGameImage();
// False when the process exports no game table: there is no game for the plug-in to work on.
bool HasGameBinding();
