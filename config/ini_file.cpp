#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "config/config.h"
#include "config/ini_encoding.h"
#include "config/ini_layout.h"
#include "config/ini_read.h"
#include "config/ini_rewrite.h"
#include "config/ini_write_back.h"
#include "config/option.h"
#include "config/option_table.h"
#include "config/option_value.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "host/platform.h"

#ifdef VEILORA_SIMPLEINI_HEADER_ONLY
#define SI_IMPLEMENTATION
#endif
#include <SimpleIni.h>

namespace Plugin {

// Byte strings, case-insensitive section and key names.
class Config::IniDocument : public CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>> {};

namespace {

using Options::customSection;
// Every line starts with ";", so the example section inside it is read as a comment and not as a
// header.
constexpr const char* customComment =
    "; Add any custom element in here (use a sequence starting at 1).\n"
    "; Ex:\n"
    "; \n"
    "; [Custom]\n"
    "; 1 = Element1\n"
    "; 2 = Element2\n"
    "; 3 = Element3";

// Runs the option's parser on a copy: parsers alter the text they are given.
bool Parse(Config::Option& option, const std::string& text) {
    // The option must have its value, which is dereferenced below; both callers test for it first.
    std::string scratch = text;
    return option.parser(*option.value, scratch);
}

}  // namespace

std::string Config::GetConfigFilePath() {
    char executable[platform::maxPath];
    const std::uint32_t length = platform::GetMainExecutablePath(executable, platform::maxPath);
    std::string path;
    // A failed lookup or a cut path leaves only the relative file name.
    if (length > 0 && length < platform::maxPath) {
        const std::string_view executablePath(executable, length);
        // The separator is kept: "C:\Game\Host.exe" leaves "C:\Game\", to which the relative name
        // is added.
        const std::size_t lastSeparator = executablePath.rfind('\\');
        if (lastSeparator != std::string_view::npos) {
            path = executablePath.substr(0, lastSeparator + 1);
        }
    }
    return path + fileInGameFolder;
}

void Config::Load() {
    const std::string path = GetConfigFilePath();
    Ini::FoundFile found = Ini::ReadFileAt(path);
    Ini::DecodedText decoded = Ini::Decode(found.bytes.value_or(""));
    IniDocument document;
    if (const SI_Error loaded = document.LoadData(decoded.text.data(), decoded.text.size());
        loaded < SI_OK) {
        // Memory running out is no fault of the file's: the start cannot go on, and writes
        // nothing.
        if (loaded == SI_NOMEM) {
            throw std::bad_alloc();
        }
        document.Reset();
        found.unreadable = true;
    }
    const Ini::Layout layout = Ini::Scan(decoded.text);
    if (!found.shutFolder.empty()) {
        WriteLog(logLines.configFolderShut, path.c_str(), found.shutFolder.c_str());
    } else if (found.unreadable) {
        WriteLog(logLines.configUnreadable, path.c_str());
    } else if (layout.nulLine) {
        WriteLog(logLines.configNulByte, path.c_str(),
                 static_cast<unsigned long>(*layout.nulLine + 1));
    }

    Ini::Additions additions;
    for (const SectionKeys& order : sectionOrder) {
        const Section& section = sections.at(order.name);
        for (const std::string& key : order.keys) {
            Option* option = section.at(key).get();
            if (option == nullptr || !option->value) {
                continue;
            }
            const char* name = order.name.c_str();
            const char* defaultText = option->defaultValue.c_str();
            if (const char* text = document.GetValue(name, key.c_str(), nullptr)) {
                if (Parse(*option, text)) {
                    continue;
                }
                WriteLog(logLines.optionInvalid, name, key.c_str(), defaultText);
            } else {
                // A file that was not read may hold the key: its one line above says so.
                if (!found.unreadable) {
                    WriteLog(logLines.optionNotFound, name, key.c_str(), defaultText);
                }
                additions.keys.push_back({order.name, key, option->defaultValue});
            }
            Parse(*option, option->defaultValue);
        }
    }
    if (LoadCustom(document)) {
        additions.sections.push_back({customSection, customComment});
    }

    // A file that is there, or may be, but could not be read, or not to its end, holds the
    // player's settings: writing over it would lose them. A missing file is always created. A
    // configuration with a hole, where memory ran out, does not start: it writes nothing either,
    // or the file would lack the hole's key until the next start.
    if (additions.Empty() || found.unreadable || layout.nulLine || !IsComplete()) {
        return;
    }
    // The options are read: memory running out now costs only the additions to the file.
    try {
        decoded.text = Ini::WithAdditions(decoded.text, layout, additions);
        Ini::WriteBack(path, found.bytes, Ini::Encode(decoded));
    } catch (const std::bad_alloc&) {
        WriteLog(logLines.configOutOfMemory, path.c_str());
    }
}

bool Config::LoadCustom(IniDocument& document) {
    // Negative means that the section is absent, zero that it is there without keys. An empty
    // section is left alone and gets no entry in the order.
    const int keyCount = document.GetSectionSize(customSection);
    if (keyCount < 0) {
        return true;
    }
    if (keyCount == 0) {
        return false;
    }

    sectionOrder.push_back({customSection, {}});
    // Only the unbroken run from "1" upward counts.
    for (std::uint64_t number = 1;; ++number) {
        const std::string key = std::to_string(number);
        const char* text = document.GetValue(customSection, key.c_str(), nullptr);
        // With keys 1, 2 and 4 in the file, the loop stops at 3 and 4 is not loaded.
        if (text == nullptr) {
            break;
        }
        // Not throwing for want of memory: the incomplete entry is what IsComplete looks for.
        std::unique_ptr<Option> option(
            new (std::nothrow) Option(Option::ValueType::String, &Option::ParseText, ""));
        // A refused text ends the run as a missing number does. An option without its value skips
        // the parser, which would dereference it, and is still stored below.
        if (option && option->value && !Parse(*option, text)) {
            break;
        }
        if (sections[customSection].try_emplace(key, std::move(option)).second) {
            sectionOrder.back().keys.push_back(key);
        }
    }
    return false;
}

}  // namespace Plugin
