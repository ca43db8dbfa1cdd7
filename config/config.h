// The plug-in's configuration: a fixed table of options grouped in sections, plus the custom HUD
// elements of the INI file. Loaded once by the constructor, read-only afterwards.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/error.h"

namespace Plugin {

class Config {
public:
    // Catch this one to handle every failed lookup.
    class ConfigError : public Error {
    public:
        using Error::Error;
    };
    class SectionError : public ConfigError {
    public:
        using ConfigError::ConfigError;
    };
    class OptionError : public ConfigError {
    public:
        using ConfigError::ConfigError;
    };

    struct Option;  // config/option.h

    struct SectionKeys {
        std::string name;
        std::vector<std::string> keys;  // in registration order
    };

    // Registers every option with its default, then loads the INI file.
    Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    ~Config();

    // Names are matched exactly, case included.
    Option& GetOption(std::string_view section, std::string_view key);
    bool GetBool(std::string_view section, std::string_view key);
    std::string GetString(std::string_view section, std::string_view key);
    // The text of a String option, or null where GetString would throw: a missing section or
    // key, an empty slot, or another kind. Ends a list of numbered keys without an exception.
    const std::string* FindString(std::string_view section, std::string_view key) const;
    // False when an option or its value could not be allocated.
    bool IsComplete() const;

    // The order in which sections and keys were registered, "Custom" last when the INI file
    // supplied custom elements.
    const std::vector<SectionKeys>& SectionOrder() const { return sectionOrder; }

    // Relative to the game's folder.
    static constexpr const char* fileInGameFolder = "Data\\SKSE\\Plugins\\Veilora.ini";
    // The game's folder followed by `fileInGameFolder`.
    static std::string GetConfigFilePath();

private:
    class IniDocument;  // config/ini_file.cpp
    // Looked up by any text, without building a string: hiding reads dozens of options.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };
    template <class Value>
    using ByName = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
    using Section = ByName<std::unique_ptr<Option>>;

    void Load();
    // Reads the custom elements; true when the document has no "Custom" section, which the file
    // then gets, with its comment.
    bool LoadCustom(IniDocument& document);

    // A slot without an option is one whose allocation failed.
    ByName<Section> sections;
    std::vector<SectionKeys> sectionOrder;
};

}  // namespace Plugin
