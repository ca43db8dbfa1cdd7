// The player's INI text with what a load adds to it: every line the player wrote stays as it
// is and where it is, and each addition goes where the INI library reads it as meant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/ini_layout.h"

namespace Plugin::Ini {

struct AddedKey {
    std::string section;
    std::string key;
    std::string value;
};

// A section added without keys, its comment just before its header.
struct AddedSection {
    std::string name;
    std::string comment;  // lines joined by "\n"
};

struct Additions {
    std::vector<AddedKey> keys;
    std::vector<AddedSection> sections;

    bool Empty() const { return keys.empty() && sections.empty(); }
};

// `text`, laid out as `layout`, with the additions. A key goes after the last key of its
// section, or after the section's header when it has none; a section the text lacks goes at
// its end with its keys, each added section after two empty lines (unless nothing but blanks
// comes before it). Added lines end as the line before them, a last line without a line end
// gets the text's first one, and a text without any the platform's.
std::string WithAdditions(std::string_view text, const Layout& layout, const Additions& additions);

}  // namespace Plugin::Ini
