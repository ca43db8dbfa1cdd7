// The table through which the plug-in reaches this game. The host program exports it; nothing in
// the program names it, so the build keeps it in with a linker option.
#include "host/game_image.h"

#include "host/sim/export.h"
#include "host/sim/fault.h"
#include "host/sim/game.h"
#include "host/sim/game_parts.h"
#include "host/sim/host_parts.h"

namespace {

sim::GameParts& Game() {
    return sim::TheGameParts();
}

sim::HudMovie& MovieBehind(MovieView* view) {
    sim::HudMovie* movie = Game().menus.MovieAt(view);
    if (movie == nullptr) {
        sim::Fault("a movie operation on something that is not a menu's movie");
    }
    return *movie;
}

}  // namespace

extern "C" SIM_EXPORT const GameImage gameImage = {
    .runtimeVersion = sim::Game::runtimeVersion,
    .InternString = [](const char* text) -> const char* {
        return text != nullptr ? Game().strings.Intern(text) : nullptr;
    },
    .HeapAllocate = [](std::size_t size) { return Game().heap.Allocate(size); },
    .HeapFree = [](void* block) { Game().heap.Free(block); },
    .GetLoadedFileTable = []() { return Game().files.Table(); },
    .FindLoadedFile = [](const LoadedFileTable* table, const char* name) -> const LoadedFile* {
        return table == Game().files.Table() && table != nullptr ? Game().files.FindFile(name)
                                                                 : nullptr;
    },
    .LookupFormByID = [](std::uint32_t formID) { return Game().forms.Lookup(formID); },
    .AddModEventSink =
        [](ModEventSource* source, BSTEventSink<SKSEModCallbackEvent>* sink) {
            sim::TheHostParts().modEvents.AddSink(source, sink);
        },
    .AddFunction =
        [](FunctionRegistry* registry, NativeFunction* function) {
            if (registry != &Game().functions) {
                sim::Fault("AddFunction on something that is not the script VM's registry");
            }
            Game().functions.Add(function);
        },
    .GetMenuRegistry = []() { return Game().menus.Registry(); },
    .MovieOf = [](MenuRegistry* registry, const char* internedMenuName) -> MovieView* {
        return Game().menus.FindMovie(registry, internedMenuName);
    },
    .ReadVariable = [](MovieView* movie, GFxValue* value,
                       const char* path) { return MovieBehind(movie).Read(value, path); },
    .WriteVariable = [](MovieView* movie, const char* path, const GFxValue* value,
                        std::uint32_t) { return MovieBehind(movie).Write(path, value); },
    .ReleaseValue =
        [](GFxValue::ObjectInterface* objectInterface, GFxValue* value, void* data) {
            if (objectInterface == nullptr) {
                sim::Fault("a managed value without an object interface was released");
            }
            objectInterface->movie->Release(objectInterface, value, data);
        },
    .GetPlayerControlSet = []() { return Game().controls.Set(); },
    .ControlHandlerAt =
        [](PlayerControlSet* controls, std::uint32_t index) {
            return Game().controls.HandlerAt(controls, index);
        },
};
