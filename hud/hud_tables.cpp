#include "hud/hud_tables.h"

namespace Plugin::HudTables {
namespace {

constexpr ElementRow elementTable[] = {
    {"HideHealth", {"Health"}},
    {"HideStamina", {"Stamina"}},
    // The movie spells it without the k.
    {"HideMagicka", {"Magica"}},
    {"HideChargeBars",
     {"BottomLeftLockInstance.LeftHandChargeMeterInstance",
      "BottomRightLockInstance.RightHandChargeMeterInstance"}},
    {"HideArrowInfo", {"ArrowInfoInstance"}},
    {"HideCrosshair", {"Crosshair", "StealthMeterInstance"}},
    {"HideCompass", {"CompassShoutMeterHolder"}},
    {"HideFloatingQuestMarker", {"FloatingQuestMarkerInstance"}},
    {"HideEnemyHealth", {"EnemyHealth_mc"}},
    {"HideActivate",
     {"RolloverNameInstance", "ActivateButton_tf", "RolloverInfoInstance", "GrayBarInstance"}},
    {"HideNotifications", {"MessagesBlock", "LocationLockBase.LocationNameBase"}},
    {"HideQuestUpdates", {"QuestUpdateBaseInstance"}},
    {"HideTutorialHints", {"TutorialLockInstance.TutorialHintsInstance"}},
    {"HideSubtitle", {"SubtitleTextHolder"}},
};

constexpr ControlRow controlTable[] = {
    {"DisableMovement", 0},    {"DisableLook", 1},     {"DisableSprint", 2},
    {"DisableReadyWeapon", 3}, {"DisableAutoMove", 4}, {"DisableToggleRun", 5},
    {"DisableActivate", 6},    {"DisableJump", 7},     {"DisableShout", 8},
    {"DisableAttackBlock", 9}, {"DisableRun", 10},     {"DisableSneak", 11},
    {"DisableTogglePOV", 12},
};

}  // namespace

std::span<const ElementRow> Elements() {
    return elementTable;
}

std::span<const ControlRow> Controls() {
    return controlTable;
}

}  // namespace Plugin::HudTables
