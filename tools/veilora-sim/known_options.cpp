/*
 * Answers which sections and keys the plug-in knows and what values they accept. BuildTable joins
 * two fixed rows with rows made from the plug-in's own HUD tables, so a key added there shows up
 * here without a change. KnownOptions holds that table, and FindKnownOption and KnownKeys go
 * through it in order.
 */
#include "known_options.h"

#include "config/ini_layout.h"
#include "hud/hud_tables.h"

namespace {

using Plugin::Ini::SameName;

constexpr const char* yesNo = "yes or no";

std::vector<KnownOption> BuildTable() {
    std::vector<KnownOption> table = {
        {"Tavrel", "Start",
         "start or starting (the events PlayerAnimationStart, "
         "PlayerAnimationStarting)"},
        {"Tavrel", "End", "end or ending (the events PlayerAnimationEnd, PlayerAnimationEnding)"},
    };
    // The HUD manager reads the "HUD" and "Controls" options by the keys of its tables.
    for (const Plugin::HudTables::ElementRow& row : Plugin::HudTables::Elements()) {
        table.push_back({"HUD", std::string(row.key), yesNo});
    }
    for (const Plugin::HudTables::ControlRow& row : Plugin::HudTables::Controls()) {
        table.push_back({"Controls", std::string(row.key), yesNo});
    }
    return table;
}

}  // namespace

std::span<const KnownOption> KnownOptions() {
    // Built on the first call and never changed afterwards, so pointers from FindKnownOption stay
    // valid while the program runs.
    static const std::vector<KnownOption> table = BuildTable();
    return table;
}

const KnownOption* FindKnownOption(const std::string& section, const std::string& key) {
    for (const KnownOption& option : KnownOptions()) {
        if (SameName(option.section, section) && SameName(option.key, key)) {
            return &option;
        }
    }
    return nullptr;
}

std::vector<std::string> KnownKeys(const std::string& section) {
    std::vector<std::string> keys;
    for (const KnownOption& option : KnownOptions()) {
        // An empty section asks for the keys of the whole table, which then need their section in
        // front, as in "Tavrel:Start".
        if (section.empty()) {
            keys.push_back(option.section + ":" + option.key);
        } else if (SameName(option.section, section)) {
            keys.push_back(option.key);
        }
    }
    return keys;
}

std::vector<std::string> KnownSections() {
    // Written out by hand, as BuildTable adds no rows through customSection.
    return {"Tavrel", "HUD", "Controls", customSection};
}
