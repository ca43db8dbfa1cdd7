/*
 * Maps the options that hide HUD elements or disable controls to the movie's element names and the
 * game's control indices. Hiding walks both tables, asks the configuration for each row's key, and
 * acts on the rows that are switched on. The way back, from an index to its key, serves the log.
 * The tables are constants checked against the option lists during compilation, so nothing is
 * built at run time.
 */
#include "hud/hud_tables.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "config/option_table.h"

namespace Plugin::HudTables {
namespace {

consteval std::string_view HudKey(std::string_view key) {
    return Options::Key(Options::hudSection, key);
}

consteval std::string_view ControlKey(std::string_view key) {
    return Options::Key(Options::controlsSection, key);
}

// Names are relative to "_root.HUDMovieBaseInstance.", so "Health" becomes
// "_root.HUDMovieBaseInstance.Health._xscale" and its two sister scales. Places a row leaves
// unfilled are null, and hiding skips them.
constexpr ElementRow elementTable[] = {
    {HudKey("HideHealth"), {"Health"}},
    {HudKey("HideStamina"), {"Stamina"}},
    // The movie spells it without the k.
    {HudKey("HideMagicka"), {"Magica"}},
    {HudKey("HideChargeBars"),
     {"BottomLeftLockInstance.LeftHandChargeMeterInstance",
      "BottomRightLockInstance.RightHandChargeMeterInstance"}},
    {HudKey("HideArrowInfo"), {"ArrowInfoInstance"}},
    {HudKey("HideCrosshair"), {"Crosshair", "StealthMeterInstance"}},
    {HudKey("HideCompass"), {"CompassShoutMeterHolder"}},
    {HudKey("HideFloatingQuestMarker"), {"FloatingQuestMarkerInstance"}},
    {HudKey("HideEnemyHealth"), {"EnemyHealth_mc"}},
    {HudKey("HideActivate"),
     {"RolloverNameInstance", "ActivateButton_tf", "RolloverInfoInstance", "GrayBarInstance"}},
    {HudKey("HideNotifications"), {"MessagesBlock", "LocationLockBase.LocationNameBase"}},
    {HudKey("HideQuestUpdates"), {"QuestUpdateBaseInstance"}},
    {HudKey("HideTutorialHints"), {"TutorialLockInstance.TutorialHintsInstance"}},
    {HudKey("HideSubtitle"), {"SubtitleTextHolder"}},
};

// The number is what the control set's Handler receives, so a wrong one would disable another
// control.
constexpr ControlRow controlTable[] = {
    {ControlKey("DisableMovement"), 0},   {ControlKey("DisableLook"), 1},
    {ControlKey("DisableSprint"), 2},     {ControlKey("DisableReadyWeapon"), 3},
    {ControlKey("DisableAutoMove"), 4},   {ControlKey("DisableToggleRun"), 5},
    {ControlKey("DisableActivate"), 6},   {ControlKey("DisableJump"), 7},
    {ControlKey("DisableShout"), 8},      {ControlKey("DisableAttackBlock"), 9},
    {ControlKey("DisableRun"), 10},       {ControlKey("DisableSneak"), 11},
    {ControlKey("DisableTogglePOV"), 12},
};

// A row for every option of its section, in the configuration's order.
template <std::size_t rows, class Row>
consteval bool FollowsTheOptions(const Row (&table)[rows],
                                 std::span<const Options::Entry> options) {
    // Compared first, so that the loop never indexes past the options.
    if (rows != options.size()) {
        return false;
    }
    for (std::size_t row = 0; row < rows; ++row) {
        if (table[row].key != options[row].key) {
            return false;
        }
    }
    return true;
}

consteval std::size_t JoinedControlKeysSize() {
    // Starts at one for the terminating NUL. Each key counts a separator, though the first is
    // written without one, so the sum is two more than needed.
    std::size_t size = 1;
    for (const ControlRow& row : controlTable) {
        size += row.key.size() + std::string_view(", ").size();
    }
    return size;
}

// A row added, dropped or moved on one side alone stops the build.
static_assert(FollowsTheOptions(elementTable, Options::hudEntries));
static_assert(FollowsTheOptions(controlTable, Options::controlEntries));
// Keeps the list of controls not found from being cut short, even when it names them all.
static_assert(JoinedControlKeysSize() <= controlKeysTextSize);

}  // namespace

std::span<const ElementRow> Elements() {
    return elementTable;
}

std::span<const ControlRow> Controls() {
    return controlTable;
}

std::string_view ControlKey(std::int32_t index) {
    // Searched by the index, not by position; an unknown index gives an empty name.
    const auto row = std::ranges::find(controlTable, index, &ControlRow::index);
    return row != std::end(controlTable) ? row->key : std::string_view();
}

}  // namespace Plugin::HudTables
