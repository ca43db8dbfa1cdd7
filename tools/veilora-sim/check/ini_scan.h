// The lines of a player's INI file, read as the plug-in reads them (config/ini_layout), grouped
// by section, with their line numbers: the plug-in's log names sections and keys, never lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/ini_encoding.h"

struct ScannedKey {
    std::string name;
    std::string value;  // without the blanks around it
    int line;
};

struct ScannedSection {
    std::string name;              // as first written; "" for keys before any section
    int line;                      // of its first header; 0 for ""
    std::vector<ScannedKey> keys;  // of every header of the same name, in file order
};

struct IniScan {
    Plugin::Ini::Encoding encoding = Plugin::Ini::Encoding::Bytes;
    std::vector<ScannedSection> sections;  // in file order; names compared case-insensitively
    std::vector<int> unreadLines;          // neither empty, a comment, a section header nor a key
    std::vector<int> unclosedHeaders;      // "[" with no "]" after it on its line
    // Keys after a section header that is never closed: read into no section a name finds.
    std::vector<ScannedKey> keysInNoSection;
    std::optional<int> nulLine;  // nothing after it is read
    // Keys written after the NUL byte, with their sections, as they would be read without it.
    std::vector<std::pair<std::string, ScannedKey>> keysAfterNul;

    const ScannedSection* FindSection(std::string_view name) const;
    // A key written twice counts as its last line, whose value the library keeps.
    const ScannedKey* FindKey(std::string_view section, std::string_view key) const;

    // Letter case aside, section to its index, and section index and key to the key's last
    // index: lookups take the same time however many entries the file has.
    std::unordered_map<std::string, std::size_t> sectionIndex;
    std::unordered_map<std::string, std::size_t> keyIndex;
};

// `bytes` is the file as it is on disk, in any encoding the plug-in reads.
IniScan ScanIni(std::string_view bytes);
