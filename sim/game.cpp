/*
 * Gathers the parts of the simulated game, such as its files, forms, menus, controls and heap, in
 * the one object that Get hands out. Most methods pass straight on to the part concerned. The
 * object itself keeps the running flag: RequireRunning stops the process unless MarkRunning has
 * been called since the start or the last Reset.
 */
#include "sim/game.h"

#include <string>

#include "sim/fault.h"
#include "sim/ui_natives.h"

namespace sim {

// Built at the first call, and only once even if several threads make that call together.
Game& Game::Get() {
    // Never destroyed: the plug-in may reach the game until the process is gone.
    static Game* const game = new Game();
    return *game;
}

Game::Game() {
    // Done once for the object's life: Reset leaves the function registry as it is.
    AddGameUiNatives(functions, heap);
}

void Game::Reset() {
    files.Reset();
    forms.Reset();
    menus.Reset();
    controls.Reset();
    heap.Reset();
    running = false;
}

void Game::MarkRunning() {
    running = true;
}

bool Game::IsRunning() const {
    return running;
}

void Game::RequireRunning(std::string_view entry) const {
    // Fault does not return, so a caller that gets past this check knows the game is running.
    if (!running) {
        Fault(std::string(entry) +
              " called before the game runs: the real game has not started, so what it serves "
              "may not exist yet");
    }
}

void Game::AddFile(const std::string& name, std::optional<std::string> description,
                   LoadedFiles::Shape shape) {
    files.Add(name, std::move(description), shape);
}

void Game::RemoveFile(const std::string& name) {
    files.Remove(name);
}

void Game::SetFileTablePresent(bool present) {
    files.SetPresent(present);
}

void Game::SetThreadForms(const std::vector<int>& threads) {
    forms.SetThreads(threads);
}

// After SameForm(2, 5), the id of thread 5 finds the form of thread 2.
void Game::SameForm(int thread, int other) {
    forms.SameForm(thread, other);
}

// Null when the thread's form is absent or its master file is not loaded; a thread outside 0 to 14
// throws std::out_of_range.
TESForm* Game::ThreadForm(int thread) {
    return forms.ThreadForm(thread);
}

TESForm* Game::OtherForm() {
    return forms.OtherForm();
}

// An id that the lookup does not find gets a form of its own, kept so that asking again gives the
// same address.
TESForm* Game::FormWithID(std::uint32_t formID) {
    return forms.FormWithID(formID);
}

void Game::SetMenuRegistryPresent(bool present) {
    menus.SetPresent(present);
}

void Game::SetHudMoviePresent(bool present) {
    menus.SetHudMoviePresent(present);
}

void Game::SetVariable(const std::string& path, std::optional<Value> value) {
    menus.Hud().Set(path, std::move(value));
}

std::optional<Value> Game::Variable(const std::string& path) const {
    return menus.Hud().Get(path);
}

std::map<std::string, Value> Game::Variables(const std::string& prefix) const {
    return menus.Hud().Variables(prefix);
}

void Game::SetManagedNumbers(bool managed) {
    menus.Hud().SetManagedNumbers(managed);
}

std::size_t Game::MovieWrites() const {
    return menus.Hud().Writes();
}

void Game::ObserveMovie(std::function<void(const MovieAccess&)> observer) {
    menus.Hud().Observe(std::move(observer));
}

void Game::SetControlSetPresent(bool present) {
    controls.SetPresent(present);
}

// An index outside 0 to 12 throws std::out_of_range.
void Game::SetControl(int index, bool enabled) {
    controls.SetEnabled(index, enabled);
}

bool Game::ControlEnabled(int index) const {
    return controls.Enabled(index);
}

std::size_t Game::LiveManagedValues() const {
    return menus.Hud().LiveManagedValues();
}

std::size_t Game::LiveHeapBlocks() const {
    return heap.LiveBlocks();
}

}  // namespace sim
