// Any bytes as the player's INI file, through the configuration's real load: the configuration
// comes out complete with values its parsers give; a file the first start wrote is one that a
// second start reads in full and leaves alone, and a file it left as it was gets the same answer
// again.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/option.h"
#include "config/option_value.h"
#include "core/log.h"
#include "tests/fuzz/require.h"
#include "tests/support/test_environment.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Require;
using Plugin::Config;

// Every option's value as one line each, in the configuration's own order.
std::vector<std::string> Settings(Config& config) {
    std::vector<std::string> settings;
    for (const Config::SectionKeys& section : config.SectionOrder()) {
        for (const std::string& key : section.keys) {
            Config::Option& option = config.GetOption(section.name, key);
            const std::string name = section.name + ":" + key;
            Require(option.value != nullptr, name + " has no value");
            settings.push_back(name + " = " +
                               (option.type == Config::Option::ValueType::Bool
                                    ? std::string(config.GetBool(section.name, key) ? "yes" : "no")
                                    : config.GetString(section.name, key)));
        }
    }
    return settings;
}

bool IsOneOf(const std::string& text, std::initializer_list<const char*> choices) {
    for (const char* choice : choices) {
        if (text == choice) {
            return true;
        }
    }
    return false;
}

// Every registered option is there, each holds what its parser can give, and the custom
// elements are the run "1", "2", ... of texts that the text parser keeps as they are.
void RequireComplete(Config& config) {
    Require(config.IsComplete(), "the configuration is incomplete");
    const auto& order = config.SectionOrder();
    Require(order.size() == 3 || (order.size() == 4 && order[3].name == "Custom"),
            "unexpected sections");
    Require(order[0].keys.size() == 2 && order[1].keys.size() == 14 && order[2].keys.size() == 13,
            "registered options are missing");
    Require(IsOneOf(config.GetString("Tavrel", "Start"),
                    {"PlayerAnimationStart", "PlayerAnimationStarting"}),
            "start event " + config.GetString("Tavrel", "Start"));
    Require(
        IsOneOf(config.GetString("Tavrel", "End"), {"PlayerAnimationEnd", "PlayerAnimationEnding"}),
        "end event " + config.GetString("Tavrel", "End"));
    if (order.size() == 4) {
        const auto& keys = order[3].keys;
        for (std::size_t n = 0; n < keys.size(); ++n) {
            Require(keys[n] == std::to_string(n + 1), "custom key " + keys[n]);
            const std::string element = config.GetString("Custom", keys[n]);
            std::string reparsed = element;
            Config::Option::StringValue value;
            Require(Config::Option::ParseText(value, reparsed) && value.value == element,
                    "custom element '" + element + "' is not what the text parser keeps");
        }
    }
}

bool ReportsNotFound(const std::string& message) {
    return message.find("[CONFIG] Configuration option '") == 0 &&
           message.find("' not found. Using default value '") != std::string::npos;
}

// Dates the file back, so that any later write shows.
fs::file_time_type Age(const fs::path& file) {
    const fs::file_time_type aged = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, aged);
    return aged;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const test::TestEnvironment environment;
    Plugin::OpenLog();
    const std::string content(reinterpret_cast<const char*>(data), size);
    environment.WriteIni(content);
    const fs::path ini = environment.IniPath();

    fs::file_time_type aged = Age(ini);
    std::vector<std::string> firstSettings;
    {
        Config config;
        RequireComplete(config);
        firstSettings = Settings(config);
    }
    const std::vector<std::string> firstMessages = environment.LogMessages();
    const bool firstWrote = fs::last_write_time(ini) != aged || environment.ReadIni() != content;

    aged = Age(ini);
    const std::string written = environment.ReadIni();
    {
        Config config;
        RequireComplete(config);
        Require(Settings(config) == firstSettings,
                "the second start reads other settings than the first");
    }
    const std::vector<std::string> secondMessages =
        environment.LogMessagesFrom(firstMessages.size());
    if (firstWrote) {
        for (const std::string& message : secondMessages) {
            Require(!ReportsNotFound(message), "the second start logged: " + message);
        }
    } else {
        // A file the first start left as it was gets the same answer again.
        Require(secondMessages == firstMessages,
                "the second start on an unchanged file logged otherwise than the first");
    }
    Require(fs::last_write_time(ini) == aged && environment.ReadIni() == written,
            "the second start wrote the file");
    return 0;
}
