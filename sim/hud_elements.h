// The elements of the game's HUD movie whose scale the player sees change, as the standard
// game's movie holds them.
#pragma once

#include "sim/simulation_only.h"

#include <array>
#include <string_view>

namespace sim {

inline constexpr std::string_view hudElementPrefix = "_root.HUDMovieBaseInstance.";

// Relative to hudElementPrefix, sized by the list; tests/hud/hud_tables_test.cpp checks that it
// holds every element of the plug-in's table.
inline constexpr auto hudElements = std::to_array<std::string_view>({
    "Health",
    "Stamina",
    "Magica",
    "BottomLeftLockInstance.LeftHandChargeMeterInstance",
    "BottomRightLockInstance.RightHandChargeMeterInstance",
    "ArrowInfoInstance",
    "Crosshair",
    "StealthMeterInstance",
    "CompassShoutMeterHolder",
    "FloatingQuestMarkerInstance",
    "EnemyHealth_mc",
    "RolloverNameInstance",
    "ActivateButton_tf",
    "RolloverInfoInstance",
    "GrayBarInstance",
    "MessagesBlock",
    "LocationLockBase.LocationNameBase",
    "QuestUpdateBaseInstance",
    "TutorialLockInstance.TutorialHintsInstance",
    "SubtitleTextHolder",
});

inline constexpr std::array<std::string_view, 3> scaleProperties = {"_xscale", "_yscale",
                                                                    "_zscale"};

inline constexpr double standardScale = 100.0;

}  // namespace sim
