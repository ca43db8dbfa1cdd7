// The HUD manager: hides the configured HUD elements and disables the configured controls
// while the player's animation plays, and gives everything back when it ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/reference.h"
#include "host/platform.h"

struct ControlHandler;
struct MovieView;

namespace Plugin {

class Instance;
class GameObjectWait;

// Every public operation holds the HUD lock and a use for its whole run. Lock order: the event
// handler's lock, then the HUD lock, then MovieLock.
class HUD : public Reference {
public:
    class Variable;        // hud/variable.h
    class NumberVariable;  // hud/variable.h

    explicit HUD(Instance* owner);
    // Restores first when hiding is in force, then waits for running operations.
    ~HUD() override;

    // Reads the configuration and hides and disables what it names. False when hiding was in
    // force already, or when there was nothing to hide or disable; the manager is hidden
    // afterwards in both of the latter cases. Configuration errors leave it.
    bool Hide();
    // Writes the saved values back and enables the controls; true when hiding was in force
    // and there was something to give back.
    bool Restore();
    bool IsHidden();
    // True when `menuName` is exactly "HUD Menu" and a variable of exactly this path is held.
    // Takes constant time however many variables are held.
    bool IsManagedVariable(const char* menuName, const char* path);

    Instance* const owner;

private:
    // False when a variable of that path is held already, or memory ran out.
    bool AddNumberVariable(std::string path, double number);
    // Relative to "_root."; adds the element's three scale properties.
    bool AddElement(std::string_view elementPath);
    // Relative to "_root.HUDMovieBaseInstance.".
    bool AddBaseElement(std::string_view name);
    void AddControl(std::int32_t index);
    void AddCustomElements();
    // Saves the current values and writes the hiding values, then disables the controls.
    void ApplyActions();
    void SetControlsEnabled(bool enabled, GameObjectWait& wait);
    void Forget();

    static MovieView* GetHudMovie(GameObjectWait& wait);
    // True when the handler's state changed.
    static bool SetControlEnabled(ControlHandler& handler, bool enabled);

    // Keyed by a view of the variable's own path, which lives as long as the variable.
    std::unordered_map<std::string_view, std::unique_ptr<Variable>> variables;
    std::vector<std::int32_t> controls;
    platform::CriticalSection hudLock;
    bool hidden = false;
};

}  // namespace Plugin
