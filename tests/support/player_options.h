// The built-in options as the player sees them in README.md: the sections, their keys with
// their defaults, what each "HUD" key hides, and the file a first start writes. Written from the
// player's guide, not from the plug-in's option table: tests/config/option_oracle_test.cpp
// holds it to both, and every other test takes its counts and files from here, skipped while it
// differs from the table (tests/support/option_oracle.h).
#pragma once

#include <cstddef>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace test {

#ifdef _WIN32
inline constexpr const char* lineEnd = "\r\n";
#else
inline constexpr const char* lineEnd = "\n";
#endif

struct PlayerOption {
    std::string key;
    std::string defaultText;
    // What a "HUD" key hides, relative to "_root.", as the guide's table lists it.
    std::vector<std::string> elements;
};

struct PlayerSection {
    std::string name;
    std::vector<PlayerOption> options;
};

// In the order of the first-start file.
inline const std::vector<PlayerSection>& PlayerSections() {
    static const std::vector<PlayerSection> sections = {
        {"Tavrel", {{"Start", "Start", {}}, {"End", "Ending", {}}}},
        {"HUD",
         {
             {"HideHealth", "yes", {"HUDMovieBaseInstance.Health"}},
             {"HideStamina", "yes", {"HUDMovieBaseInstance.Stamina"}},
             {"HideMagicka", "yes", {"HUDMovieBaseInstance.Magica"}},
             {"HideChargeBars",
              "yes",
              {"HUDMovieBaseInstance.BottomLeftLockInstance.LeftHandChargeMeterInstance",
               "HUDMovieBaseInstance.BottomRightLockInstance.RightHandChargeMeterInstance"}},
             {"HideArrowInfo", "yes", {"HUDMovieBaseInstance.ArrowInfoInstance"}},
             {"HideCrosshair",
              "yes",
              {"HUDMovieBaseInstance.Crosshair", "HUDMovieBaseInstance.StealthMeterInstance"}},
             {"HideCompass", "yes", {"HUDMovieBaseInstance.CompassShoutMeterHolder"}},
             {"HideFloatingQuestMarker",
              "yes",
              {"HUDMovieBaseInstance.FloatingQuestMarkerInstance"}},
             {"HideEnemyHealth", "yes", {"HUDMovieBaseInstance.EnemyHealth_mc"}},
             {"HideActivate",
              "yes",
              {"HUDMovieBaseInstance.RolloverNameInstance",
               "HUDMovieBaseInstance.ActivateButton_tf",
               "HUDMovieBaseInstance.RolloverInfoInstance",
               "HUDMovieBaseInstance.GrayBarInstance"}},
             {"HideNotifications",
              "no",
              {"HUDMovieBaseInstance.MessagesBlock",
               "HUDMovieBaseInstance.LocationLockBase.LocationNameBase"}},
             {"HideQuestUpdates", "no", {"HUDMovieBaseInstance.QuestUpdateBaseInstance"}},
             {"HideTutorialHints",
              "yes",
              {"HUDMovieBaseInstance.TutorialLockInstance.TutorialHintsInstance"}},
             {"HideSubtitle", "no", {"HUDMovieBaseInstance.SubtitleTextHolder"}},
         }},
        {"Controls",
         {
             {"DisableMovement", "no", {}},
             {"DisableLook", "no", {}},
             {"DisableSprint", "yes", {}},
             {"DisableReadyWeapon", "yes", {}},
             {"DisableAutoMove", "no", {}},
             {"DisableToggleRun", "no", {}},
             {"DisableActivate", "yes", {}},
             {"DisableJump", "yes", {}},
             {"DisableShout", "yes", {}},
             {"DisableAttackBlock", "yes", {}},
             {"DisableRun", "no", {}},
             {"DisableSneak", "yes", {}},
             {"DisableTogglePOV", "no", {}},
         }},
    };
    return sections;
}

// The commented, empty "Custom" section that ends the first-start file.
inline constexpr const char* customCommentLines[] = {
    "; Add any custom element in here (use a sequence starting at 1).",
    "; Ex:",
    "; ",
    "; [Custom]",
    "; 1 = Element1",
    "; 2 = Element2",
    "; 3 = Element3",
};

inline const PlayerSection& PlayerSectionNamed(const std::string& name) {
    for (const PlayerSection& section : PlayerSections()) {
        if (section.name == name) {
            return section;
        }
    }
    throw std::out_of_range("no section " + name + " in tests/support/player_options.h");
}

// Every option of every section.
inline std::size_t OptionCount() {
    std::size_t count = 0;
    for (const PlayerSection& section : PlayerSections()) {
        count += section.options.size();
    }
    return count;
}

// The keys of `section` that are on ("yes") by default.
inline std::size_t OnByDefault(const std::string& section) {
    std::size_t count = 0;
    for (const PlayerOption& option : PlayerSectionNamed(section).options) {
        count += option.defaultText == "yes" ? 1 : 0;
    }
    return count;
}

// The scales (three an element) that the default "HUD" keys hide.
inline std::size_t ScalesHiddenByDefault() {
    std::size_t count = 0;
    for (const PlayerOption& option : PlayerSectionNamed("HUD").options) {
        count += option.defaultText == "yes" ? 3 * option.elements.size() : 0;
    }
    return count;
}

// A section as an INI file holds it: its keys with their values, which tests change at will.
struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
};

// Every option with its default text, in the first-start file's order.
inline std::vector<IniSection> DefaultSections() {
    std::vector<IniSection> sections;
    for (const PlayerSection& section : PlayerSections()) {
        IniSection& written = sections.emplace_back(IniSection{section.name, {}});
        for (const PlayerOption& option : section.options) {
            written.keys.emplace_back(option.key, option.defaultText);
        }
    }
    return sections;
}

// The "HUD" and "Controls" sections with every key "no" but those of `on`, "yes"; with
// `withTavrel`, the "Tavrel" section with its defaults before them.
inline std::vector<IniSection> OnlySections(const std::set<std::string>& on,
                                            bool withTavrel = false) {
    std::vector<IniSection> sections = DefaultSections();
    std::erase_if(sections, [&](const IniSection& section) {
        return section.name != "HUD" && section.name != "Controls" &&
               !(withTavrel && section.name == "Tavrel");
    });
    for (IniSection& section : sections) {
        if (section.name == "Tavrel") {
            continue;
        }
        for (auto& [key, value] : section.keys) {
            value = on.contains(key) ? "yes" : "no";
        }
    }
    return sections;
}

// Sections with their "key = value" lines, two empty lines before every section but the first,
// then optionally the commented, empty "Custom" section that the plug-in adds.
inline std::string IniText(const std::vector<IniSection>& sections, bool withCustomSection,
                           const std::string& eol = lineEnd) {
    std::string text;
    for (const IniSection& section : sections) {
        if (!text.empty()) {
            text += eol + eol;
        }
        text += "[" + section.name + "]" + eol;
        for (const auto& [key, value] : section.keys) {
            text += key + " = " + value + eol;
        }
    }
    if (withCustomSection) {
        text += eol + eol;
        for (const char* line : customCommentLines) {
            text += line + eol;
        }
        text += "[Custom]" + eol;
    }
    return text;
}

// The file the plug-in writes at its first start, without an INI file.
inline std::string FirstStartText(const std::string& eol = lineEnd) {
    return IniText(DefaultSections(), true, eol);
}

// Its lines, counted from the layout rather than from the text: a line for each option and each
// section header, two empty lines before each section but the first and before the comment of
// the custom section, the comment's lines and the "[Custom]" header.
inline std::size_t FirstStartLineCount() {
    const std::size_t sections = PlayerSections().size();
    return OptionCount() + sections + 2 * (sections - 1) + 2 + std::size(customCommentLines) + 1;
}

}  // namespace test
