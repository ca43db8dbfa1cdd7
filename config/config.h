// The plug-in's configuration: a fixed table of options grouped in sections, plus the custom HUD
// elements of the INI file. Loaded once by the constructor, read-only afterwards.
#pragma once

#include <memory>
#include <string>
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
    Option& GetOption(const std::string& section, const std::string& key);
    bool GetBool(const std::string& section, const std::string& key);
    std::string GetString(const std::string& section, const std::string& key);
    // False when an option or its value could not be allocated.
    bool IsComplete() const;

    // The order in which sections and keys were registered, "Custom" last when the INI file
    // supplied custom elements.
    const std::vector<SectionKeys>& SectionOrder() const { return sectionOrder; }

    // The game's folder followed by "Data\SKSE\Plugins\Veilora.ini".
    static std::string GetConfigFilePath();

private:
    class IniDocument;  // config/ini_file.cpp
    using Section = std::unordered_map<std::string, std::unique_ptr<Option>>;

    void Load();
    // Reads the custom elements; true when it added the "Custom" section to the document.
    bool LoadCustom(IniDocument& document);

    // A slot without an option is one whose allocation failed.
    std::unordered_map<std::string, Section> sections;
    std::vector<SectionKeys> sectionOrder;
};

}  // namespace Plugin
