/*
 * Lets tests shape and observe the simulated game through one Game object. The methods keep no
 * state of their own: they pass the request to one of the parts held by TheGameParts, such as the
 * files, forms, menus, controls or heap. The movie variables, the write count, the observer and
 * the managed values all belong to the HUD movie, reached through the menus part. A change made
 * here is therefore seen at once by whoever uses the same parts.
 */
#include "host/sim/game.h"

#include "host/sim/game_parts.h"

namespace sim {

// Built on the first call, as the parts are on the first call of TheGameParts, so neither depends
// on the order in which other statics are initialized.
Game& Game::Get() {
    static Game game;
    return game;
}

// The string pool and the script functions are left as they are. Host::Reset is what clears and
// refills the function registry, so a wholly fresh start takes both resets.
void Game::Reset() {
    GameParts& game = TheGameParts();
    game.files.Reset();
    game.forms.Reset();
    game.menus.Reset();
    game.controls.Reset();
    game.heap.Reset();
}

void Game::AddFile(const std::string& name, std::optional<std::string> description) {
    TheGameParts().files.Add(name, std::move(description));
}

void Game::RemoveFile(const std::string& name) {
    TheGameParts().files.Remove(name);
}

void Game::SetFileTablePresent(bool present) {
    TheGameParts().files.SetPresent(present);
}

void Game::SetThreadForms(const std::vector<int>& threads) {
    TheGameParts().forms.SetThreads(threads);
}

void Game::SameForm(int thread, int other) {
    TheGameParts().forms.SameForm(thread, other);
}

TESForm* Game::ThreadForm(int thread) {
    return TheGameParts().forms.ThreadForm(thread);
}

TESForm* Game::OtherForm() {
    return TheGameParts().forms.OtherForm();
}

TESForm* Game::FormWithID(std::uint32_t formID) {
    return TheGameParts().forms.FormWithID(formID);
}

void Game::SetMenuRegistryPresent(bool present) {
    TheGameParts().menus.SetPresent(present);
}

void Game::SetHudMoviePresent(bool present) {
    TheGameParts().menus.SetHudMoviePresent(present);
}

void Game::SetVariable(const std::string& path, std::optional<Value> value) {
    TheGameParts().menus.Hud().Set(path, std::move(value));
}

// The const covers the Game object only; the value comes from the shared parts and can change
// between two calls.
std::optional<Value> Game::Variable(const std::string& path) const {
    return TheGameParts().menus.Hud().Get(path);
}

std::map<std::string, Value> Game::Variables(const std::string& prefix) const {
    return TheGameParts().menus.Hud().Variables(prefix);
}

void Game::SetManagedNumbers(bool managed) {
    TheGameParts().menus.Hud().SetManagedNumbers(managed);
}

std::size_t Game::MovieWrites() const {
    return TheGameParts().menus.Hud().Writes();
}

void Game::ObserveMovie(std::function<void(const MovieAccess&)> observer) {
    TheGameParts().menus.Hud().Observe(std::move(observer));
}

void Game::SetControlSetPresent(bool present) {
    TheGameParts().controls.SetPresent(present);
}

void Game::SetControl(int index, bool enabled) {
    TheGameParts().controls.SetEnabled(index, enabled);
}

bool Game::ControlEnabled(int index) const {
    return TheGameParts().controls.Enabled(index);
}

std::size_t Game::LiveManagedValues() const {
    return TheGameParts().menus.Hud().LiveManagedValues();
}

std::size_t Game::LiveHeapBlocks() const {
    return TheGameParts().heap.LiveBlocks();
}

}  // namespace sim
