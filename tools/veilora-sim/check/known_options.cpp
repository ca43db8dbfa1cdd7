/*
 * Flattens the plug-in's option table into one row per key, with a text that says which words the
 * key takes, and answers name lookups on it. The rows are built at the first call of KnownOptions
 * and then shared by FindKnownOption and KnownKeys, which compare names with the plug-in's own
 * SameName. KnownSections reads the plug-in's table directly.
 */
#include "tools/veilora-sim/check/known_options.h"

#include "config/ini_layout.h"
#include "config/option_table.h"

namespace {

using Plugin::Ini::SameName;

// For the player: "yes or no", or "start or starting (the events PlayerAnimationStart,
// PlayerAnimationStarting)".
std::string Accepts(const Plugin::Options::Entry& entry) {
    std::string words;
    std::string events;
    for (const Plugin::Options::Word& word : entry.words) {
        words.append(words.empty() ? "" : " or ").append(word.text);
        if (!word.event.empty()) {
            events.append(events.empty() ? "" : ", ").append(word.event);
        }
    }
    return events.empty() ? words : words + " (the events " + events + ")";
}

std::vector<KnownOption> BuildTable() {
    std::vector<KnownOption> table;
    for (const Plugin::Options::Section& section : Plugin::Options::table) {
        for (const Plugin::Options::Entry& entry : section.entries) {
            table.push_back({std::string(section.name), std::string(entry.key), Accepts(entry)});
        }
    }
    return table;
}

}  // namespace

// The static table is built once and not changed afterwards, so the spans and the pointers from
// FindKnownOption stay valid while the program runs.
std::span<const KnownOption> KnownOptions() {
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
        if (section.empty()) {
            keys.push_back(option.section + ":" + option.key);
        } else if (SameName(option.section, section)) {
            keys.push_back(option.key);
        }
    }
    return keys;
}

std::vector<std::string> KnownSections() {
    std::vector<std::string> sections;
    for (const Plugin::Options::Section& section : Plugin::Options::table) {
        sections.emplace_back(section.name);
    }
    // The custom section holds numbered entries instead of fixed keys, so its name is added by
    // hand; without it the report would call the section unknown.
    sections.emplace_back(customSection);
    return sections;
}
