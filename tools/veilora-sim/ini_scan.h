// The lines of a player's INI file, read the way the plug-in's INI library reads them, with
// their line numbers: the plug-in's log names sections and keys, never lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    std::vector<ScannedSection> sections;  // in file order; names compared case-insensitively
    std::vector<int> unreadLines;          // neither empty, a comment, a section header nor a key

    const ScannedSection* FindSection(std::string_view name) const;
    // A key written twice counts as its last line, whose value the library keeps.
    const ScannedKey* FindKey(std::string_view section, std::string_view key) const;
};

IniScan ScanIni(std::string_view text);

bool SameName(std::string_view a, std::string_view b);
