#include "hud/hud.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <utility>

#include "config/config.h"
#include "config/option_table.h"
#include "core/game_confirmation.h"
#include "core/game_mismatch.h"
#include "core/instance.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "host/controls.h"
#include "host/menus.h"
#include "hud/game_object_wait.h"
#include "hud/hud_menu.h"
#include "hud/hud_tables.h"
#include "hud/variable.h"

namespace Plugin {
namespace {

constexpr double hideNumber = 0.0;
constexpr std::string_view rootPrefix = "_root.";
constexpr std::string_view baseInstancePrefix = "HUDMovieBaseInstance.";
constexpr std::string_view scaleSuffixes[] = {"._xscale", "._yscale", "._zscale"};

// The INI keys of some controls, joined by ", ": the names the player writes in the file and
// finds in the guide's table of controls. In a buffer of their own, as a scene may start while
// memory runs out.
class ControlKeys {
public:
    void Add(std::int32_t index) {
        const std::string_view key = HudTables::ControlKey(index);
        const int written =
            std::snprintf(text.data() + length, text.size() - length, "%s%.*s",
                          length == 0 ? "" : ", ", static_cast<int>(key.size()), key.data());
        if (written > 0) {
            length = std::min(text.size() - 1, length + static_cast<std::size_t>(written));
        }
    }
    bool Empty() const { return length == 0; }
    const char* Text() const { return text.data(); }

private:
    std::array<char, HudTables::controlKeysTextSize> text{};
    std::size_t length = 0;
};

}  // namespace

HUD::HUD(Instance* owner) : owner(owner) {}

HUD::~HUD() {
    Restore();
    WaitUntilIdle();
}

bool HUD::Hide() {
    platform::ScopedLock held(hudLock);
    Guard use(*this);
    if (hidden) {
        return false;
    }
    hidden = true;
    Forget();
    // The scene is followed to its end all the same, but takes nothing.
    if (GameDoesNotMatch()) {
        return false;
    }

    Config& config = *owner->config;
    for (const HudTables::ElementRow& row : HudTables::Elements()) {
        if (config.GetBool(Options::hudSection, row.key)) {
            for (const char* element : row.elements) {
                if (element != nullptr) {
                    AddBaseElement(element);
                }
            }
        }
    }
    for (const HudTables::ControlRow& row : HudTables::Controls()) {
        if (config.GetBool(Options::controlsSection, row.key)) {
            AddControl(row.index);
        }
    }
    AddCustomElements();

    if (variables.empty() && controls.empty()) {
        return false;
    }
    ApplyActions();
    return true;
}

bool HUD::Restore() {
    platform::ScopedLock held(hudLock);
    Guard use(*this);
    if (!hidden) {
        return false;
    }
    if (variables.empty() && controls.empty()) {
        hidden = false;
        return false;
    }
    GameObjectWait wait;
    WriteBackSavedValues(wait);
    EnableControls(wait);
    // Until everything is given back, the next end of a scene or the next load tries again.
    hidden = !variables.empty() || !controls.empty();
    return true;
}

bool HUD::IsHidden() {
    platform::ScopedLock held(hudLock);
    Guard use(*this);
    return hidden;
}

bool HUD::WriteUnlessManaged(StringCache::Ref menuName, const char* path, const GFxValue& value) {
    platform::ScopedLock held(hudLock);
    Guard use(*this);
    // Hashed here rather than before the lock: the lock's atomic operations wait until all that
    // comes before them is done, while here the hash is worked out alongside the movie lookup
    // that follows.
    if (heldPaths.Contains(HeldPaths::KeyOf(path))) {
        return false;
    }
    // Looked up only for a write that goes through: a dropped one costs no more than the check.
    MenuRegistry* registry = MenuRegistry::GetSingleton();
    MovieView* movie = registry != nullptr ? registry->MovieOf(menuName) : nullptr;
    if (movie == nullptr) {
        GameDoesNotMatch();  // the lookup may have been the first to find the game wrong
        return false;
    }
    TellWhenGameConfirmed();
    platform::ScopedLock movieHeld(MovieLock);
    movie->WriteVariable(path, value);
    return true;
}

void HUD::LookUpGameObjects() {
    if (MenuRegistry* registry = MenuRegistry::GetSingleton()) {
        registry->MovieOf(hudMenuName.Get());
    }
    if (PlayerControlSet* controlSet = PlayerControlSet::GetSingleton()) {
        controlSet->Handler(0);
    }
    TellWhenGameConfirmed();
}

void HUD::AddElement(std::string_view prefix, std::string_view elementPath) {
    // How many variables this element added, taken out again should memory run out for a later
    // one.
    std::size_t addedCount = 0;
    try {
        for (const std::string_view suffix : scaleSuffixes) {
            // Each path in one allocation: hiding builds dozens of them on the event thread.
            std::string path;
            path.reserve(rootPrefix.size() + prefix.size() + elementPath.size() + suffix.size());
            path.append(rootPrefix).append(prefix).append(elementPath).append(suffix);
            auto variable = std::make_unique<NumberVariable>(std::move(path), hideNumber);
            // A path held already keeps its variable; the new one is destroyed.
            if (heldPaths.Add(variable->GetPath())) {
                variables.push_back(std::move(variable));
                ++addedCount;
            }
        }
    } catch (const std::bad_alloc&) {
        // The element is left out whole, as if it were not configured: no scale of it is held,
        // so none is hidden and a script may still write it.
        variables.resize(variables.size() - addedCount);
        ReindexHeldPaths();
    }
}

void HUD::AddBaseElement(std::string_view name) {
    AddElement(baseInstancePrefix, name);
}

void HUD::AddControl(std::int32_t index) {
    try {
        controls.push_back(index);
    } catch (const std::bad_alloc&) {
        // Not recorded, so neither disabled nor enabled: as if it were not configured.
    }
}

void HUD::AddCustomElements() {
    const Config& config = *owner->config;
    // The first number that is missing (or not a String) ends the list. Looked up without an
    // exception: it ends every hiding, on the game's event thread.
    for (unsigned number = 1;; ++number) {
        const std::string* elementPath =
            config.FindString(Options::customSection, std::to_string(number));
        if (elementPath == nullptr) {
            return;
        }
        AddElement({}, *elementPath);
    }
}

void HUD::ApplyActions() {
    GameObjectWait wait;
    // Found before MovieLock is taken, so that script calls are not held up while it waits;
    // not looked for at all when there are only controls to disable.
    if (!variables.empty()) {
        if (MovieView* movie = GetHudMovie(wait)) {
            platform::ScopedLock movieHeld(MovieLock);
            for (const auto& variable : variables) {
                if (variable->IsUnsaved() && !variable->SaveCurrentValue(*movie)) {
                    continue;
                }
                if (variable->IsRestorable()) {
                    movie->WriteVariable(variable->GetPath(), variable->HideValue());
                }
            }
        } else if (!GameDoesNotMatch()) {
            // Nothing was saved, so nothing is lost: the restore has nothing to write back.
            WriteLog(logLines.hudMovieMissingAtStart);
        }
    }
    DisableControls(wait);
    TellWhenGameConfirmed();
}

void HUD::WriteBackSavedValues(GameObjectWait& wait) {
    // A variable that was never overwritten has nothing to give back.
    const bool someDropped = std::erase_if(variables, [](const auto& variable) {
                                 return !variable->IsRestorable();
                             }) > 0;
    if (variables.empty()) {
        heldPaths.Clear();
        return;
    }
    MovieView* movie = GetHudMovie(wait);
    if (movie == nullptr) {
        // Only those kept stay held; the HUD lock keeps scripts from asking in between.
        if (someDropped) {
            ReindexHeldPaths();
        }
        // Kept all the same, so that scripts still cannot show them, and given back should the
        // movie answer again; the game's ERROR line, not a warning, says why.
        if (GameDoesNotMatch()) {
            return;
        }
        WriteLog(logLines.hudValuesKept, static_cast<unsigned long>(variables.size()));
        return;
    }
    {
        platform::ScopedLock movieHeld(MovieLock);
        for (const auto& variable : variables) {
            movie->WriteVariable(variable->GetPath(), variable->SavedValue());
        }
    }
    variables.clear();
    heldPaths.Clear();
}

void HUD::DisableControls(GameObjectWait& wait) {
    // A control that is not found is not disabled, so the restore must leave it alone: the game
    // may disable it itself meanwhile, as a cutscene does.
    ControlKeys notFound;
    std::erase_if(controls, [&wait, &notFound](std::int32_t index) {
        ControlHandler* handler = FindControl(index, wait);
        if (handler == nullptr) {
            notFound.Add(index);
            return true;
        }
        SetControlEnabled(*handler, false);
        return false;
    });
    // Controls found wrong after the HUD was hidden: the game's ERROR line says why, and what
    // was hidden comes back at the end.
    if (notFound.Empty() || GameDoesNotMatch()) {
        return;
    }
    if (controls.empty() && PlayerControlSet::GetSingleton() == nullptr) {
        WriteLog(logLines.controlsMissingAtStart);
    } else {
        // The set is there, but not the handlers of these: the others were disabled.
        WriteLog(logLines.handlersMissingAtStart, notFound.Text());
    }
}

void HUD::EnableControls(GameObjectWait& wait) {
    std::erase_if(controls, [&wait](std::int32_t index) {
        ControlHandler* handler = FindControl(index, wait);
        if (handler == nullptr) {
            return false;
        }
        SetControlEnabled(*handler, true);
        return true;
    });
    if (!controls.empty() && !GameDoesNotMatch()) {
        WriteLog(logLines.controlsKept, static_cast<unsigned long>(controls.size()));
    }
}

void HUD::Forget() {
    variables.clear();
    heldPaths.Clear();
    controls.clear();
}

void HUD::ReindexHeldPaths() {
    heldPaths.Clear();
    for (const auto& variable : variables) {
        heldPaths.Add(variable->GetPath());
    }
}

MovieView* HUD::GetHudMovie(GameObjectWait& wait) {
    return wait.Find([]() -> MovieView* {
        MenuRegistry* registry = MenuRegistry::GetSingleton();
        const StringCache::Ref& hudName = hudMenuName.Get();
        return registry != nullptr && hudName.data != nullptr ? registry->MovieOf(hudName)
                                                              : nullptr;
    });
}

ControlHandler* HUD::FindControl(std::int32_t index, GameObjectWait& wait) {
    return wait.Find([index]() -> ControlHandler* {
        PlayerControlSet* controlSet = PlayerControlSet::GetSingleton();
        return controlSet != nullptr ? controlSet->Handler(static_cast<std::uint32_t>(index))
                                     : nullptr;
    });
}

bool HUD::SetControlEnabled(ControlHandler& handler, bool enabled) {
    const std::uint32_t flag = enabled ? 1 : 0;
    if (handler.enabled == flag) {
        return false;
    }
    handler.enabled = flag;
    return true;
}

}  // namespace Plugin
