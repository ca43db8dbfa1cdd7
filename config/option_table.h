// Every built-in option: its section, key, default text and parser, and the words a player may
// write for it. The configuration registers the options from this table; the HUD manager, the
// event handler and veilora-sim's check name them through it, so that a key the table does not
// have fails the build instead of reaching the player.
#pragma once

#include <span>
#include <string_view>

#include "config/option.h"

namespace Plugin::Options {

// Texts with their NUL, for the INI library as much as for the configuration's lookups.
inline constexpr const char* tavrelSection = "Tavrel";
inline constexpr const char* hudSection = "HUD";
inline constexpr const char* controlsSection = "Controls";
// Not in the table: the INI file's own custom elements, keyed "1", "2", ...
inline constexpr const char* customSection = "Custom";

// A word the option's parser takes, in any letter case, and what it stands for: the mod event it
// names, or nothing for yes and no.
struct Word {
    std::string_view text;
    std::string_view event;
};

inline constexpr std::string_view yesWord = "yes";
inline constexpr std::string_view noWord = "no";
inline constexpr Word yesNoWords[] = {{yesWord, {}}, {noWord, {}}};
inline constexpr Word startWords[] = {{"start", "PlayerAnimationStart"},
                                      {"starting", "PlayerAnimationStarting"}};
inline constexpr Word endWords[] = {{"end", "PlayerAnimationEnd"},
                                    {"ending", "PlayerAnimationEnding"}};

struct Entry {
    std::string_view key;
    Config::Option::Parser parser;
    std::string_view defaultText;  // as written into the INI file and shown in the log
    std::span<const Word> words;
};

struct Section {
    std::string_view name;
    Config::Option::ValueType type;
    std::span<const Entry> entries;
};

using Option = Config::Option;

inline constexpr Entry tavrelEntries[] = {
    {"Start", &Option::ParseStartEvent, "Start", startWords},
    {"End", &Option::ParseEndEvent, "Ending", endWords},
};

inline constexpr Entry hudEntries[] = {
    {"HideHealth", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideStamina", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideMagicka", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideChargeBars", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideArrowInfo", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideCrosshair", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideCompass", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideFloatingQuestMarker", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideEnemyHealth", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideActivate", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideNotifications", &Option::ParseYesNo, "no", yesNoWords},
    {"HideQuestUpdates", &Option::ParseYesNo, "no", yesNoWords},
    {"HideTutorialHints", &Option::ParseYesNo, "yes", yesNoWords},
    {"HideSubtitle", &Option::ParseYesNo, "no", yesNoWords},
};

inline constexpr Entry controlEntries[] = {
    {"DisableMovement", &Option::ParseYesNo, "no", yesNoWords},
    {"DisableLook", &Option::ParseYesNo, "no", yesNoWords},
    {"DisableSprint", &Option::ParseYesNo, "yes", yesNoWords},
    {"DisableReadyWeapon", &Option::ParseYesNo, "yes", yesNoWords},
    {"DisableAutoMove", &Option::ParseYesNo, "no", yesNoWords},
    {"DisableToggleRun", &Option::ParseYesNo, "no", yesNoWords},
    {"DisableActivate", &Option::ParseYesNo, "yes", yesNoWords},
    {"DisableJump", &Option::ParseYesNo, "yes", yesNoWords},
    {"DisableShout", &Option::ParseYesNo, "yes", yesNoWords},
    {"DisableAttackBlock", &Option::ParseYesNo, "yes", yesNoWords},
    {"DisableRun", &Option::ParseYesNo, "no", yesNoWords},
    {"DisableSneak", &Option::ParseYesNo, "yes", yesNoWords},
    {"DisableTogglePOV", &Option::ParseYesNo, "no", yesNoWords},
};

// Registration order is the order of validation, of the log's messages and of the keys added
// to the INI file.
inline constexpr Section table[] = {
    {tavrelSection, Option::ValueType::String, tavrelEntries},
    {hudSection, Option::ValueType::Bool, hudEntries},
    {controlsSection, Option::ValueType::Bool, controlEntries},
};

// The section of that name; the build fails when the table has none.
consteval const Section& SectionNamed(std::string_view name) {
    for (const Section& section : table) {
        if (section.name == name) {
            return section;
        }
    }
    throw "the option table has no such section";
}

// A built-in option's key, as the table spells it; the build fails when the section has no such
// key, so readers name options only through this.
consteval std::string_view Key(std::string_view section, std::string_view key) {
    for (const Entry& entry : SectionNamed(section).entries) {
        if (entry.key == key) {
            return entry.key;
        }
    }
    throw "the option table has no such key";
}

inline constexpr std::string_view startKey = Key(tavrelSection, "Start");
inline constexpr std::string_view endKey = Key(tavrelSection, "End");

}  // namespace Plugin::Options
