#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "config/config.h"
#include "config/option.h"
#include "config/option_value.h"
#include "core/log.h"
#include "host/folders.h"
#include "host/platform.h"

#ifdef VEILORA_SIMPLEINI_HEADER_ONLY
#define SI_IMPLEMENTATION
#endif
#include <SimpleIni.h>

namespace Plugin {

// Byte strings, case-insensitive section and key names.
class Config::IniDocument : public CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>> {};

namespace {

constexpr const char* configFileName = "Data\\SKSE\\Plugins\\Veilora.ini";
constexpr const char* customSection = "Custom";
constexpr const char* customComment =
    "; Add any custom element in here (use a sequence starting at 1).\n"
    "; Ex:\n"
    "; \n"
    "; [Custom]\n"
    "; 1 = Element1\n"
    "; 2 = Element2\n"
    "; 3 = Element3";

// The document ends at the file's first NUL byte: the library reads no further.
bool HoldsNulByte(std::FILE* file) {
    std::rewind(file);
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        if (std::memchr(buffer, '\0', got) != nullptr) {
            return true;
        }
    }
    return false;
}

// Runs the option's parser on a copy: parsers alter the text they are given.
bool Parse(Config::Option& option, const std::string& text) {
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
        const std::size_t lastSeparator = executablePath.rfind('\\');
        if (lastSeparator != std::string_view::npos) {
            path = executablePath.substr(0, lastSeparator + 1);
        }
    }
    return path + configFileName;
}

void Config::Load() {
    const std::string path = GetConfigFilePath();
    IniDocument document;
    bool loaded = false;
    bool readWhole = false;
    if (const platform::File file = platform::OpenBinaryFile(path.c_str(), "rb")) {
        loaded = document.LoadFile(file.get()) >= SI_OK;
        readWhole = loaded && !HoldsNulByte(file.get());
    }
    if (!loaded) {
        document.Reset();
    }

    bool keysInserted = false;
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
                WriteLog("CONFIG",
                         "Configuration option '%s:%s' has an invalid value. Using default "
                         "value '%s'.",
                         name, key.c_str(), defaultText);
            } else {
                WriteLog("CONFIG",
                         "Configuration option '%s:%s' not found. Using default value '%s'.", name,
                         key.c_str(), defaultText);
                if (document.SetValue(name, key.c_str(), defaultText) == SI_INSERTED) {
                    keysInserted = true;
                }
            }
            Parse(*option, option->defaultValue);
        }
    }
    const bool customAdded = LoadCustom(document);

    // A file that is there but could not be read, or not to its end, holds the player's
    // settings: writing the document over it would lose them. A missing file is always created.
    const bool keepUnreadFile = !readWhole && platform::PathExists(path.c_str());
    if ((keysInserted || customAdded) && !keepUnreadFile) {
        // Failing to write changes nothing: the options hold their values already.
        platform::CreateFoldersOnPath(path.c_str());
        Save(document, path);
    }
}

void Config::Save(IniDocument& document, const std::string& path) {
    // A file that cannot be opened for writing (read-only, or held by another program) stays
    // as it is: opening it to append changes nothing in it.
    if (platform::PathExists(path.c_str()) && !platform::OpenBinaryFile(path.c_str(), "ab")) {
        return;
    }
    // Written beside the file first and put in its place only when complete: a write that
    // stops halfway, on a full disk, must not cut short what the player wrote.
    const std::string written = path + ".new";
    bool complete = false;
    if (const platform::File file = platform::OpenBinaryFile(written.c_str(), "wb")) {
        complete = document.SaveFile(file.get(), true) >= SI_OK && std::fflush(file.get()) == 0 &&
                   std::ferror(file.get()) == 0;
    }
    if (!complete || !platform::MoveFileOver(written.c_str(), path.c_str())) {
        platform::RemoveFile(written.c_str());
    }
}

bool Config::LoadCustom(IniDocument& document) {
    const int keyCount = document.GetSectionSize(customSection);
    if (keyCount < 0) {
        return document.SetValue(customSection, nullptr, nullptr, customComment) == SI_INSERTED;
    }
    if (keyCount == 0) {
        return false;
    }

    sectionOrder.push_back({customSection, {}});
    // Only the unbroken run from "1" upward counts.
    for (std::uint64_t number = 1;; ++number) {
        const std::string key = std::to_string(number);
        const char* text = document.GetValue(customSection, key.c_str(), nullptr);
        if (text == nullptr) {
            break;
        }
        // Not throwing for want of memory: the incomplete entry is what IsComplete looks for.
        std::unique_ptr<Option> option(
            new (std::nothrow) Option(Option::ValueType::String, &Option::ParseText, ""));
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
