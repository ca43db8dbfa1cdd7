// Any bytes as the player's INI file, through the configuration's real load: the configuration
// comes out complete with values its parsers give; a file the first start wrote still holds
// every line of the player's, in order, and is one that a second start reads in full and leaves
// alone; a file it left as it was gets the same answer again. An input starting with byte 1 or
// 2 is the rest of it as a UTF-16 file, little- or big-endian, one character per byte.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "config/ini_encoding.h"
#include "config/option.h"
#include "config/option_value.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "tests/fuzz/require.h"
#include "tests/support/player_options.h"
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
    const auto& sections = test::PlayerSections();
    const std::size_t custom = sections.size();
    Require(
        order.size() == custom || (order.size() == custom + 1 && order[custom].name == "Custom"),
        "unexpected sections");
    for (std::size_t index = 0; index < sections.size(); ++index) {
        Require(order[index].name == sections[index].name &&
                    order[index].keys.size() == sections[index].options.size(),
                "registered options of " + sections[index].name + " are missing");
    }
    Require(IsOneOf(config.GetString("Tavrel", "Start"),
                    {"PlayerAnimationStart", "PlayerAnimationStarting"}),
            "start event " + config.GetString("Tavrel", "Start"));
    Require(
        IsOneOf(config.GetString("Tavrel", "End"), {"PlayerAnimationEnd", "PlayerAnimationEnding"}),
        "end event " + config.GetString("Tavrel", "End"));
    if (order.size() == custom + 1) {
        const auto& keys = order[custom].keys;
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
    return Plugin::LogLine::Shows(message, Plugin::logLines.optionNotFound);
}

// The file an input stands for.
std::string FileOf(std::string_view input) {
    if (input.empty() || (input[0] != 1 && input[0] != 2)) {
        return std::string(input);
    }
    const bool bigEndian = input[0] == 2;
    std::string file = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : input.substr(1)) {
        file += bigEndian ? '\0' : c;
        file += bigEndian ? c : '\0';
    }
    return file;
}

struct FileLine {
    std::string text;
    std::string end;  // "\n", "\r\n", "\r" in the file's encoding; empty for a last line without
};

// The mark at the start of a file: UTF-16's, UTF-8's, or none.
std::string_view MarkOf(std::string_view file) {
    for (const std::string_view mark : {"\xFE\xFF", "\xFF\xFE", "\xEF\xBB\xBF"}) {
        if (file.starts_with(mark)) {
            return mark;
        }
    }
    return {};
}

// The lines of a file after its mark, split on the line ends of its encoding: UTF-16, one
// character of two bytes at a time (an odd last byte is no character), else byte by byte.
std::vector<FileLine> LinesOf(std::string_view file) {
    const std::string_view mark = MarkOf(file);
    const bool bigEndian = mark == "\xFE\xFF";
    const std::size_t unit = bigEndian || mark == "\xFF\xFE" ? 2 : 1;
    file.remove_prefix(mark.size());
    file.remove_suffix(file.size() % unit);
    const auto character = [&](std::size_t at) {
        return unit == 1 ? file[at] : file[at + (bigEndian ? 1 : 0)];
    };
    const auto isLineEnd = [&](std::size_t at) {
        const char c = character(at);
        return (c == '\n' || c == '\r') && (unit == 1 || file[at + (bigEndian ? 0 : 1)] == 0);
    };
    std::vector<FileLine> lines;
    for (std::size_t begin = 0; begin < file.size();) {
        std::size_t end = begin;
        while (end < file.size() && !isLineEnd(end)) {
            end += unit;
        }
        std::size_t next = end;
        if (next < file.size()) {
            next += character(next) == '\r' && next + unit < file.size() &&
                            isLineEnd(next + unit) && character(next + unit) == '\n'
                        ? 2 * unit
                        : unit;
        }
        lines.push_back({std::string(file.substr(begin, end - begin)),
                         std::string(file.substr(end, next - end))});
        begin = next;
    }
    return lines;
}

// `after` starts with the mark of `before`, and every line of `before` is a line of `after`, in
// the same order and with the same line end; the last one may have gained a line end.
bool KeepsEveryLine(std::string_view before, std::string_view after) {
    if (MarkOf(before) != MarkOf(after)) {
        return false;
    }
    const std::vector<FileLine> kept = LinesOf(before);
    std::size_t next = 0;
    for (const FileLine& line : LinesOf(after)) {
        if (next < kept.size() && line.text == kept[next].text &&
            (line.end == kept[next].end || kept[next].end.empty())) {
            ++next;
        }
    }
    return next == kept.size();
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
    const std::string content = FileOf(std::string_view(reinterpret_cast<const char*>(data), size));
    Require(Plugin::Ini::Encode(Plugin::Ini::Decode(content)) == content,
            "the file's text does not encode back to its bytes");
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
    if (firstWrote) {
        Require(KeepsEveryLine(content, written), "the write-back lost a line of the player's");
    }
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
