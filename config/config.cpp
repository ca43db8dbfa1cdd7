#include "config/config.h"

#include <new>
#include <span>

#include "config/option.h"
#include "config/option_value.h"

namespace Plugin {
namespace {

using Option = Config::Option;

struct OptionEntry {
    const char* key;
    Option::Parser parser;
    const char* defaultText;
};

constexpr OptionEntry tavrelOptions[] = {
    {"Start", &Option::ParseStartEvent, "Start"},
    {"End", &Option::ParseEndEvent, "Ending"},
};

constexpr OptionEntry hudOptions[] = {
    {"HideHealth", &Option::ParseYesNo, "yes"},
    {"HideStamina", &Option::ParseYesNo, "yes"},
    {"HideMagicka", &Option::ParseYesNo, "yes"},
    {"HideChargeBars", &Option::ParseYesNo, "yes"},
    {"HideArrowInfo", &Option::ParseYesNo, "yes"},
    {"HideCrosshair", &Option::ParseYesNo, "yes"},
    {"HideCompass", &Option::ParseYesNo, "yes"},
    {"HideFloatingQuestMarker", &Option::ParseYesNo, "yes"},
    {"HideEnemyHealth", &Option::ParseYesNo, "yes"},
    {"HideActivate", &Option::ParseYesNo, "yes"},
    {"HideNotifications", &Option::ParseYesNo, "no"},
    {"HideQuestUpdates", &Option::ParseYesNo, "no"},
    {"HideTutorialHints", &Option::ParseYesNo, "yes"},
    {"HideSubtitle", &Option::ParseYesNo, "no"},
};

constexpr OptionEntry controlOptions[] = {
    {"DisableMovement", &Option::ParseYesNo, "no"},
    {"DisableLook", &Option::ParseYesNo, "no"},
    {"DisableSprint", &Option::ParseYesNo, "yes"},
    {"DisableReadyWeapon", &Option::ParseYesNo, "yes"},
    {"DisableAutoMove", &Option::ParseYesNo, "no"},
    {"DisableToggleRun", &Option::ParseYesNo, "no"},
    {"DisableActivate", &Option::ParseYesNo, "yes"},
    {"DisableJump", &Option::ParseYesNo, "yes"},
    {"DisableShout", &Option::ParseYesNo, "yes"},
    {"DisableAttackBlock", &Option::ParseYesNo, "yes"},
    {"DisableRun", &Option::ParseYesNo, "no"},
    {"DisableSneak", &Option::ParseYesNo, "yes"},
    {"DisableTogglePOV", &Option::ParseYesNo, "no"},
};

struct SectionEntry {
    const char* name;
    Option::ValueType type;
    std::span<const OptionEntry> options;
};

// Registration order is the order of validation, of the log's messages and of the keys added
// to the INI file.
constexpr SectionEntry optionTable[] = {
    {"Tavrel", Option::ValueType::String, tavrelOptions},
    {"HUD", Option::ValueType::Bool, hudOptions},
    {"Controls", Option::ValueType::Bool, controlOptions},
};

template <typename Kind>
Kind& ValueOfKind(Option& option) {
    auto* value = dynamic_cast<Kind*>(option.value.get());
    if (value == nullptr) {
        throw Option::TypeError("Invalid option type.");
    }
    return *value;
}

}  // namespace

Config::Config() {
    for (const SectionEntry& table : optionTable) {
        sectionOrder.push_back({table.name, {}});
        Section& section = sections[table.name];
        for (const OptionEntry& entry : table.options) {
            // Not throwing for want of memory: the empty slot is what IsComplete looks for.
            std::unique_ptr<Option> option(new (std::nothrow)
                                               Option(table.type, entry.parser, entry.defaultText));
            if (section.try_emplace(entry.key, std::move(option)).second) {
                sectionOrder.back().keys.push_back(entry.key);
            }
        }
    }
    Load();
}

Config::~Config() = default;

Config::Option& Config::GetOption(std::string_view section, std::string_view key) {
    const auto found = sections.find(section);
    if (found == sections.end()) {
        throw SectionError(std::string("Invalid section: ").append(section));
    }
    const auto slot = found->second.find(key);
    if (slot == found->second.end()) {
        throw OptionError(std::string("Invalid option: ").append(key));
    }
    if (!slot->second) {
        throw OptionError(std::string("Null option: ").append(key));
    }
    return *slot->second;
}

bool Config::GetBool(std::string_view section, std::string_view key) {
    return ValueOfKind<Option::BoolValue>(GetOption(section, key)).value;
}

std::string Config::GetString(std::string_view section, std::string_view key) {
    return ValueOfKind<Option::StringValue>(GetOption(section, key)).value;
}

const std::string* Config::FindString(std::string_view section, std::string_view key) const {
    const auto found = sections.find(section);
    if (found == sections.end()) {
        return nullptr;
    }
    const auto slot = found->second.find(key);
    if (slot == found->second.end() || !slot->second) {
        return nullptr;
    }
    const auto* value = dynamic_cast<const Option::StringValue*>(slot->second->value.get());
    return value != nullptr ? &value->value : nullptr;
}

bool Config::IsComplete() const {
    for (const auto& [name, section] : sections) {
        for (const auto& [key, option] : section) {
            if (!option || !option->value) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Plugin
