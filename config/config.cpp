/*
 * Builds the option table and answers lookups in it. The constructor registers the entries of
 * Options::table with their parsers and default texts, and only then calls Load, which walks
 * sectionOrder and needs the slots in place. GetBool and GetString go through GetOption and throw
 * on a miss, while FindString answers null. An option that could not be allocated leaves an empty
 * slot, so IsComplete is worth asking once construction is over.
 */
#include "config/config.h"

#include <new>

#include "config/option.h"
#include "config/option_table.h"
#include "config/option_value.h"

namespace Plugin {

using Option = Config::Option;

Config::Config() {
    for (const Options::Section& table : Options::table) {
        sectionOrder.push_back({std::string(table.name), {}});
        Section& section = sections[std::string(table.name)];
        for (const Options::Entry& entry : table.entries) {
            // Not throwing for want of memory: the empty slot is what IsComplete looks for.
            std::unique_ptr<Option> option(new (std::nothrow) Option(
                table.type, entry.parser, std::string(entry.defaultText)));
            // A key listed twice in a section keeps its first option, and the order names it once.
            if (section.try_emplace(std::string(entry.key), std::move(option)).second) {
                sectionOrder.back().keys.emplace_back(entry.key);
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
    // The name is registered but its option was not allocated, hence a message apart from the
    // unknown key's.
    if (!slot->second) {
        throw OptionError(std::string("Null option: ").append(key));
    }
    return *slot->second;
}

bool Config::GetBool(std::string_view section, std::string_view key) {
    return ValueOfKind<Option::BoolValue>(GetOption(section, key).value.get()).value;
}

std::string Config::GetString(std::string_view section, std::string_view key) {
    return ValueOfKind<Option::StringValue>(GetOption(section, key).value.get()).value;
}

// The pointer leads into the option itself, so it must not outlive this Config.
const std::string* Config::FindString(std::string_view section, std::string_view key) const {
    const auto found = sections.find(section);
    if (found == sections.end()) {
        return nullptr;
    }
    const auto slot = found->second.find(key);
    if (slot == found->second.end() || !slot->second) {
        return nullptr;
    }
    // The cast gives null both for another kind and for an option without a value, so one test
    // covers the two.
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
