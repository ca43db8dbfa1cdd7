// The table through which the plug-in reaches this game. The host program exports it; nothing in
// the program names it, so the build keeps it in with a linker option.
#include "host/game_image.h"

#include "host/sim/export.h"
#include "host/sim/fault.h"
#include "host/sim/game.h"
#include "host/sim/host.h"

namespace {

using sim::Game;

// Turns the plug-in's view pointer back into the simulated movie by asking the menus which movie
// it belongs to, so a foreign pointer is reported before it is used. The dereference at the end
// relies on Fault not returning.
sim::HudMovie& MovieBehind(MovieView* view) {
    sim::HudMovie* movie = Game::Get().menus.MovieAt(view);
    if (movie == nullptr) {
        sim::Fault("a movie operation on something that is not a menu's movie");
    }
    return *movie;
}

}  // namespace

// Each entry is a lambda without captures, which converts to the plain function pointer the table
// holds; state is looked up on each call.
extern "C" SIM_EXPORT const GameImage gameImage = {
    .runtimeVersion = Game::runtimeVersion,
    .InternString = [](const char* text) -> const char* {
        // A null text stays null and never reaches the string pool.
        return text != nullptr ? Game::Get().strings.Intern(text) : nullptr;
    },
    .HeapAllocate = [](std::size_t size) { return Game::Get().heap.Allocate(size); },
    .HeapFree = [](void* block) { Game::Get().heap.Free(block); },
    .GetLoadedFileTable = []() { return Game::Get().files.Table(); },
    .FindLoadedFile = [](const LoadedFileTable* table, const char* name) -> const LoadedFile* {
        // While the game has no table, Table() is null and a null argument would pass the first
        // comparison; the second test turns that case into "not found".
        return table == Game::Get().files.Table() && table != nullptr
                   ? Game::Get().files.FindFile(name)
                   : nullptr;
    },
    .LookupFormByID = [](std::uint32_t formID) { return Game::Get().forms.Lookup(formID); },
    .AddModEventSink =
        [](ModEventSource* source, BSTEventSink<SKSEModCallbackEvent>* sink) {
            sim::Host::Get().ModEvents().AddSink(source, sink);
        },
    .AddFunction =
        [](FunctionRegistry* registry, NativeFunction* function) {
            // The registry is compared by address, so only the game's own registry object is
            // accepted, not another one with the same contents.
            if (registry != &Game::Get().functions) {
                sim::Fault("AddFunction on something that is not the script VM's registry");
            }
            Game::Get().functions.Add(function);
        },
    .GetMenuRegistry = []() { return Game::Get().menus.Registry(); },
    .MovieOf = [](MenuRegistry* registry, const char* internedMenuName) -> MovieView* {
        return Game::Get().menus.FindMovie(registry, internedMenuName);
    },
    .ReadVariable = [](MovieView* movie, GFxValue* value,
                       const char* path) { return MovieBehind(movie).Read(value, path); },
    .WriteVariable = [](MovieView* movie, const char* path, const GFxValue* value,
                        std::uint32_t) { return MovieBehind(movie).Write(path, value); },
    .ReleaseValue =
        [](GFxValue::ObjectInterface* objectInterface, GFxValue* value, void* data) {
            // Checked first because the interface is the only way to the movie: this entry gets no
            // MovieView.
            if (objectInterface == nullptr) {
                sim::Fault("a managed value without an object interface was released");
            }
            // The value's interface names the movie that made it, so the release goes back to the
            // same movie that handed the value out.
            objectInterface->movie->Release(objectInterface, value, data);
        },
    .GetPlayerControlSet = []() { return Game::Get().controls.Set(); },
    .ControlHandlerAt =
        [](PlayerControlSet* controls, std::uint32_t index) {
            // The caller's control set is passed along with the index, leaving the check of both
            // to the controls part.
            return Game::Get().controls.HandlerAt(controls, index);
        },
};
