// The player's files of the write-back tests, and what the write-back makes of them.
#pragma once

#include <cstddef>
#include <string>

#include "tests/support/ini_text.h"

namespace test {

inline const std::string endNotFound = NotFoundMessage("Tavrel", "End", "Ending");

// The player's file: complete but for Tavrel:End, with the health bar shown and one custom
// element.
inline std::string PlayersFile(const std::string& eol = "\n") {
    auto sections = DefaultSections();
    sections[0].keys.pop_back();
    sections[1].keys[0].second = "no";
    return IniText(sections, false, eol) + eol + eol + "[Custom]" + eol + "1 = OtherModWidget" +
           eol;
}

inline std::string Replaced(std::string text, const std::string& line, const std::string& by) {
    const std::size_t at = text.find(line);
    return at == std::string::npos ? text : text.replace(at, line.size(), by);
}

// What the write-back makes of a file: "End = Ending" after "Start = Start".
inline std::string WithEnd(const std::string& text, const std::string& eol = "\n") {
    return Replaced(text, "Start = Start" + eol, "Start = Start" + eol + "End = Ending" + eol);
}

// Notepad's "Unicode": UTF-16 with its mark; these texts are plain ASCII.
inline std::string Utf16(const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

}  // namespace test
