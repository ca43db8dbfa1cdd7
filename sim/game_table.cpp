// The table through which the plug-in reaches this game. The host program exports it; nothing in
// the program names it, so the build keeps it in with a linker option.
#include "host/game_table.h"

#include <string_view>

#include "sim/export.h"
#include "sim/fault.h"
#include "sim/game.h"
#include "sim/host.h"

namespace {

using sim::Game;

// The game behind an entry, which may only be called once the game runs.
Game& RunningGame(std::string_view entry) {
    // Getting the game does not need it to run. The check comes before the return, so an entry
    // cannot reach the strings, heap or menus of a game that has not started.
    Game& game = Game::Get();
    game.RequireRunning(entry);
    return game;
}

// Resolves the view through the menus, so a pointer that belongs to no menu stops the process
// here, and the Read or Write that follows has a real movie to work on.
sim::HudMovie& MovieBehind(std::string_view entry, MovieView* view) {
    sim::HudMovie* movie = RunningGame(entry).menus.MovieAt(view);
    if (movie == nullptr) {
        sim::Fault("a movie operation on something that is not a menu's movie");
    }
    return *movie;
}

}  // namespace

// Declared apart from its definition: inside an `extern "C"` declaration, g++ gives the lambdas'
// local variables C linkage too.
extern "C" SIM_EXPORT const GameTable gameTable;

// The earlier extern declaration gives this const object external linkage, which a const at
// namespace scope otherwise lacks. The lambdas capture nothing, so they convert to the plain
// function pointers the table holds.
const GameTable gameTable = {
    .runtimeVersion = Game::runtimeVersion,
    .InternString = [](const char* text) -> const char* {
        // Fetched before the null test, so even a null text is refused until the game runs.
        Game& running = RunningGame("InternString");
        return text != nullptr ? running.strings.Intern(text) : nullptr;
    },
    .HeapAllocate =
        [](std::size_t size) { return RunningGame("HeapAllocate").heap.Allocate(size); },
    .HeapFree = [](void* block) { RunningGame("HeapFree").heap.Free(block); },
    .GetLoadedFileTable = []() { return RunningGame("GetLoadedFileTable").files.Table(); },
    .FindLoadedFile = [](const LoadedFileTable* table, const char* name) -> const LoadedFile* {
        Game& running = RunningGame("FindLoadedFile");
        // The table must be the one the game holds now. Without the null test, a null table would
        // match when Table() is null too, and the search would go ahead.
        return table == running.files.Table() && table != nullptr ? running.files.FindFile(name)
                                                                  : nullptr;
    },
    .LookupFormByID =
        [](std::uint32_t formID) { return RunningGame("LookupFormByID").forms.Lookup(formID); },
    .AddModEventSink =
        [](ModEventSource* source, BSTEventSink<SKSEModCallbackEvent>* sink) {
            // Called for its check alone: the sinks are kept by the host, not by the game.
            RunningGame("AddModEventSink");
            sim::Host::Get().ModEvents().AddSink(source, sink);
        },
    .AddFunction =
        [](FunctionRegistry* registry, NativeFunction* function) {
            Game& running = RunningGame("AddFunction");
            // A registrar that was given another registry through Host::HandRegistrarsTo cannot
            // add its natives here.
            if (registry != &running.functions) {
                sim::Fault("AddFunction on something that is not the script VM's registry");
            }
            return running.functions.Add(function);
        },
    .GetMenuRegistry = []() { return RunningGame("GetMenuRegistry").menus.Registry(); },
    .MovieOf = [](MenuRegistry* registry, const char* internedMenuName) -> MovieView* {
        return RunningGame("MovieOf").menus.FindMovie(registry, internedMenuName);
    },
    .ReadVariable =
        [](MovieView* movie, GFxValue* value, const char* path) {
            return MovieBehind("ReadVariable", movie).Read(value, path);
        },
    .WriteVariable =
        [](MovieView* movie, const char* path, const GFxValue* value, std::uint32_t) {
            return MovieBehind("WriteVariable", movie).Write(path, value);
        },
    .ReleaseValue =
        [](GFxValue::ObjectInterface* objectInterface, GFxValue* value, void* data) {
            RunningGame("ReleaseValue");
            if (objectInterface == nullptr) {
                sim::Fault("a managed value without an object interface was released");
            }
            // The interface carries its movie, so no view is looked up; Release then checks that
            // the interface is that movie's own.
            objectInterface->movie->Release(objectInterface, value, data);
        },
    .GetPlayerControlSet = []() { return RunningGame("GetPlayerControlSet").controls.Set(); },
    .ControlHandlerAt =
        [](PlayerControlSet* controls, std::uint32_t index) {
            return RunningGame("ControlHandlerAt").controls.HandlerAt(controls, index);
        },
};
