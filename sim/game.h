// The simulated game: the one owner of its parts, which the exported game table, the host and
// the script VM reach directly, and the shaping that tests and veilora-sim do. The plug-in only
// ever sees the image. A thread beyond 14 or a control beyond 12 throws std::out_of_range.
// Misuse by the plug-in that the real game would not report (a double release, a block from
// elsewhere freed to the game heap) aborts the process with a message on the standard error.
#pragma once

#include "sim/simulation_only.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/game_1_5_97/constants.h"
#include "host/game_data.h"
#include "sim/control_set.h"
#include "sim/forms.h"
#include "sim/heap.h"
#include "sim/hud_movie.h"
#include "sim/loaded_files.h"
#include "sim/menus.h"
#include "sim/script_registry.h"
#include "sim/string_pool.h"

namespace sim {

class Game {
public:
    static constexpr std::uint32_t runtimeVersion = game_1_5_97::runtimeVersion;
    static constexpr int threadCount = 15;

    // One game for the life of the process.
    static Game& Get();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The standard game: "Skyrim.esm" (index 0), "Tavrel.esm" (index 1, description
    // "1.63 Animation framework"), all 15 thread forms, the "HUD Menu" whose movie holds the
    // _xscale, _yscale and _zscale of every HUD element at 100, a "Journal Menu" with a movie
    // of its own (laid out alike), and 13 enabled controls. Leak counters start again from zero.
    // The game does not run yet.
    void Reset();

    // --- the game's start ---
    // The host loads plug-ins before the game's own code has run, and makes its first game call
    // when the game starts: at its first call of a registrar or at message 6, whichever comes
    // first. Until then the real game may not have built what its entries serve (its string
    // cache, heap, data, menus), so no entry may be called.
    void MarkRunning();
    bool IsRunning() const;
    // Every entry of the game table, and any game-side code standing for one, asks this first:
    // before the game runs it stops the process through Fault, naming the entry.
    void RequireRunning(std::string_view entry) const;

    // --- loaded data ---
    // Adds a data file at the next load-order index, or replaces the description of the file
    // already there (matched ignoring case). No description: the file has none.
    void AddFile(const std::string& name, std::optional<std::string> description = {},
                 LoadedFiles::Shape shape = LoadedFiles::Shape::InLoadOrder);
    void RemoveFile(const std::string& name);
    // With false the game has no loaded-file table at all.
    void SetFileTablePresent(bool present);
    // Which thread forms exist (numbers 0 to 14); the others resolve to no form.
    void SetThreadForms(const std::vector<int>& threads);
    // From now on the id of thread `other` names the form of thread `thread`.
    void SameForm(int thread, int other);
    // The form of a thread, or null when it does not exist.
    TESForm* ThreadForm(int thread);
    // A form that exists and is not one of the framework's thread forms.
    TESForm* OtherForm();
    // The form the game finds under this full id; when there is none, a form of that id that
    // the game's data does not list (as one created while the game runs), always the same one.
    TESForm* FormWithID(std::uint32_t formID);

    // --- menus and the HUD movie ---
    void SetMenuRegistryPresent(bool present);
    void SetHudMoviePresent(bool present);
    // Sets a variable of the HUD movie; no value removes it.
    void SetVariable(const std::string& path, std::optional<Value> value);
    std::optional<Value> Variable(const std::string& path) const;
    // Every variable whose path starts with `prefix`, sorted by path.
    std::map<std::string, Value> Variables(const std::string& prefix = {}) const;
    // Makes the movie hand out numbers as managed values too (strings always are).
    void SetManagedNumbers(bool managed);
    // Counts writes to the HUD movie made by anyone since Reset.
    std::size_t MovieWrites() const;
    // Calls `observer` for every access to the HUD movie's variables, on the accessing thread
    // and while the movie is locked, so the calls come in the movie's own order; the observer
    // must not touch the movie. Reset and an empty function end it.
    void ObserveMovie(std::function<void(const MovieAccess&)> observer);

    // --- controls ---
    void SetControlSetPresent(bool present);
    void SetControl(int index, bool enabled);
    bool ControlEnabled(int index) const;

    // --- leaks ---
    // Managed values handed out by the movie and not released yet.
    std::size_t LiveManagedValues() const;
    // Blocks of the game heap allocated since Reset and not freed yet, leaving out the blocks
    // the game itself keeps: the natives the function registry owns (its own eight UI natives
    // and those a plug-in handed over) are not leaks. So after a plug-in registered its natives
    // the count is 0 unless it allocated a block it neither freed nor handed over.
    std::size_t LiveHeapBlocks() const;

    // --- the parts, which the game table, the host, the natives and the benchmarks reach ---
    StringPool strings;
    Heap heap;
    LoadedFiles files;
    Forms forms{files};
    Menus menus{strings};
    ControlSet controls;
    // The script VM's natives: the game's own eight UI natives from the start.
    ScriptRegistry functions{heap};

private:
    Game();

    // Read by the entries on any thread.
    std::atomic<bool> running{false};
};

}  // namespace sim
