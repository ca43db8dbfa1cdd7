// The INI file as the plug-in writes it, built from the option table as the player sees it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test {

#ifdef _WIN32
inline constexpr const char* lineEnd = "\r\n";
#else
inline constexpr const char* lineEnd = "\n";
#endif

struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
};

// Every registered option with its default text, in registration order.
inline std::vector<IniSection> DefaultSections() {
    return {
        {"Tavrel", {{"Start", "Start"}, {"End", "Ending"}}},
        {"HUD",
         {{"HideHealth", "yes"},
          {"HideStamina", "yes"},
          {"HideMagicka", "yes"},
          {"HideChargeBars", "yes"},
          {"HideArrowInfo", "yes"},
          {"HideCrosshair", "yes"},
          {"HideCompass", "yes"},
          {"HideFloatingQuestMarker", "yes"},
          {"HideEnemyHealth", "yes"},
          {"HideActivate", "yes"},
          {"HideNotifications", "no"},
          {"HideQuestUpdates", "no"},
          {"HideTutorialHints", "yes"},
          {"HideSubtitle", "no"}}},
        {"Controls",
         {{"DisableMovement", "no"},
          {"DisableLook", "no"},
          {"DisableSprint", "yes"},
          {"DisableReadyWeapon", "yes"},
          {"DisableAutoMove", "no"},
          {"DisableToggleRun", "no"},
          {"DisableActivate", "yes"},
          {"DisableJump", "yes"},
          {"DisableShout", "yes"},
          {"DisableAttackBlock", "yes"},
          {"DisableRun", "no"},
          {"DisableSneak", "yes"},
          {"DisableTogglePOV", "no"}}},
    };
}

inline constexpr const char* customCommentLines[] = {
    "; Add any custom element in here (use a sequence starting at 1).",
    "; Ex:",
    "; ",
    "; [Custom]",
    "; 1 = Element1",
    "; 2 = Element2",
    "; 3 = Element3",
};

// Sections with their "key = value" lines, two empty lines before every section but the first,
// then optionally the commented, empty "Custom" section that the plug-in adds.
inline std::string IniText(const std::vector<IniSection>& sections, bool withCustomSection,
                           const std::string& eol = lineEnd) {
    std::string text;
    for (const IniSection& section : sections) {
        if (!text.empty()) {
            text += eol + eol;
        }
        text += "[" + section.name + "]" + eol;
        for (const auto& [key, value] : section.keys) {
            text += key + " = " + value + eol;
        }
    }
    if (withCustomSection) {
        text += eol + eol;
        for (const char* line : customCommentLines) {
            text += line + eol;
        }
        text += "[Custom]" + eol;
    }
    return text;
}

// The log's report of every option of `sections` as missing.
inline std::vector<std::string> NotFoundMessages(const std::vector<IniSection>& sections) {
    std::vector<std::string> messages;
    for (const IniSection& section : sections) {
        for (const auto& [key, value] : section.keys) {
            messages.push_back("[CONFIG] Configuration option '" + section.name + ":" + key +
                               "' not found. Using default value '" + value + "'.");
        }
    }
    return messages;
}

// The log's lines about the INI file at `path` itself.
inline std::string CannotBeReadMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " cannot be read; the default values are used and the file is left as it is.";
}
inline std::string NulByteMessage(const std::string& path, int line) {
    return "[WARNING] Configuration file " + path + " holds a NUL byte on line " +
           std::to_string(line) + "; what follows it is not read and the file is not rewritten.";
}
inline std::string CannotBeOpenedMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " cannot be opened for writing; it is left as it was.";
}
inline std::string NoCopyMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " is left as it was: no copy of it could be made in " + path + ".backup.";
}
inline std::string NotWrittenMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + " could not be written; it is left as it was.";
}
inline std::string NotPutBackMessage(const std::string& path) {
    return "[ERROR] Configuration file " + path +
           " could not be written nor put back; your text is in " + path + ".backup.";
}
inline std::string ChangedMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " changed while the game started (another program saved it); it is left as that "
           "program wrote it, and the missing keys are added at the next start.";
}
inline std::string OutOfMemoryMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " is left as it was: memory ran out while the missing keys were added; they are "
           "added at the next start.";
}
// The lines about a copy found beside the file at `path`, or left there.
inline std::string CopyHoldsMoreMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + " is not rewritten: " + path +
           ".backup, left by an earlier write, holds lines that the file lacks. Copy into the "
           "file those you want to keep, then delete the copy.";
}
inline std::string CopyNotAFileMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + " is not rewritten: " + path +
           ".backup, where a copy of it is kept while it is written, is a folder or something "
           "else than a file. Move it away, and the missing keys are added at the next start.";
}
inline std::string CopyUnreadableMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + " is not rewritten: " + path +
           ".backup, left by an earlier write, cannot be read to compare it with the file. Close "
           "any program that holds it; it is compared again at the next start.";
}
inline std::string CopyNotRemovedMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + ": " + path +
           ".backup, the copy of its earlier text made for the write, could not be removed; you "
           "may delete it.";
}

}  // namespace test
