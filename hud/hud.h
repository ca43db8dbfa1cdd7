// The HUD manager: hides the configured HUD elements and disables the configured controls
// while the player's animation plays, and gives everything back when it ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reference.h"
#include "host/platform.h"
#include "host/string_cache.h"
#include "hud/held_paths.h"
#include "hud/hud_menu.h"

struct ControlHandler;
struct GFxValue;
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
    // force already, or when there was nothing to hide or disable, or the game was found not to
    // match (GameDoesNotMatch); the manager is hidden afterwards in all of the latter cases.
    // Configuration errors leave it. Each game object is checked before its first write: what
    // was hidden before a later check failed is given back by the next Restore.
    bool Hide();
    // Writes the saved values back and enables the controls the hiding disabled, and no
    // others; true when hiding was in force and there was something to give back. What the
    // HUD movie or the control set, missing beyond the wait, kept from being given back stays
    // held, and hiding stays in force for it: the next Restore tries again.
    bool Restore();
    // True from a Hide until a Restore that gave everything back.
    bool IsHidden();
    // A script's write to the menu `menuName`, which must be the "HUD Menu" (IsHudMenu): dropped
    // when a variable of exactly `path` is held, else written to the menu's movie. Telling a held
    // variable apart takes constant time however many are held, and one pass over the path's
    // text. The check and the write are one step under the HUD lock, MovieLock taken inside it,
    // so that no hiding or restoring comes between them. False when the write was dropped or the
    // menu has no movie.
    bool WriteUnlessManaged(StringCache::Ref menuName, const char* path, const GFxValue& value);
    // True when `menuName` is exactly "HUD Menu". Needs no lock: the HUD's name never changes
    // once made. Inline: every script write asks it.
    static bool IsHudMenu(const char* menuName);
    // Looks the HUD movie and the player's controls up once, without waiting, so that the game's
    // binding checks what is there before any scene writes to it. Only once the game runs.
    static void LookUpGameObjects();

    Instance* const owner;

private:
    // Adds the three scale properties of the element at `prefix` followed by `elementPath`,
    // relative to "_root.", each unless a variable of its path is held already. Memory running
    // out for any of them leaves the whole element out, as if it were not configured.
    void AddElement(std::string_view prefix, std::string_view elementPath);
    // Relative to "_root.HUDMovieBaseInstance.".
    void AddBaseElement(std::string_view name);
    // Memory running out leaves the control out, as if it were not configured.
    void AddControl(std::int32_t index);
    void AddCustomElements();
    // Saves the current values and writes the hiding values, then disables the controls.
    void ApplyActions();
    // Writes the saved values back and forgets the variables; when the movie cannot be found
    // the variables that have a value to give back stay.
    void WriteBackSavedValues(GameObjectWait& wait);
    // Disables every recorded control that can be found and forgets the others, so that a
    // restore enables exactly what this hiding disabled; the log names those not found.
    void DisableControls(GameObjectWait& wait);
    // Enables the recorded controls and forgets them; those that cannot be found stay.
    void EnableControls(GameObjectWait& wait);
    void Forget();
    // Makes the held paths those of `variables` again, without allocating.
    void ReindexHeldPaths();

    static MovieView* GetHudMovie(GameObjectWait& wait);
    static ControlHandler* FindControl(std::int32_t index, GameObjectWait& wait);
    // True when the handler's state changed.
    static bool SetControlEnabled(ControlHandler& handler, bool enabled);

    // In the order they were added; `heldPaths` holds a view of each one's own path.
    std::vector<std::unique_ptr<Variable>> variables;
    HeldPaths heldPaths;
    // The controls the current hiding disabled.
    std::vector<std::int32_t> controls;
    platform::CriticalSection hudLock;
    bool hidden = false;
};

inline bool HUD::IsHudMenu(const char* menuName) {
    const char* const hudName = menuName != nullptr ? hudMenuName.Get().data : nullptr;
    if (hudName == nullptr) {
        return false;
    }
    // Scripts pass interned names: the HUD's own name is then this very pointer.
    return menuName == hudName || SameText(menuName, hudName);
}

}  // namespace Plugin
