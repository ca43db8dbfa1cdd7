// Where the sections and keys of an INI text stand, line by line, read exactly as the INI
// library reads them: what the write-back needs to add keys where the library finds them, and
// what the check tool needs to name the player's lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Plugin::Ini {

// Passed over by the library at the start of a text.
inline constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

// A line of the text: [begin, end) holds its characters, [end, next) its line end: "\n",
// "\r\n", "\r", or nothing for a last line that has none. A text that ends with a line end has
// no empty line after it; a UTF-8 mark at the start is before the first line.
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

struct Entry {
    enum class Kind { Section, Key };
    Kind kind;
    // The lines the entry takes up: a section header may run over several, since the library
    // passes over line ends after its "[".
    std::size_t firstLine;
    std::size_t lastLine;
    // A section's name; for a key, the section it is read into ("" before the first header).
    std::string section;
    // A key after a section header that is never closed: the library reads it into a section
    // that no name finds.
    bool inUnnamedSection = false;
    std::string key;
    std::string value;  // without the blanks around it
};

struct Layout {
    std::vector<Line> lines;
    std::vector<Entry> entries;  // in the text's order
    // Lines the library passes over that are neither empty nor a comment: a header never
    // closed, a key without "=" or without a name.
    std::vector<std::size_t> unreadLines;
    // The line of the first NUL character: the library reads nothing from there on.
    std::optional<std::size_t> nulLine;
    // Where text added at the end is read as written: the text's end, unless the text ends in
    // a "[" with nothing after it, which would take what follows into its name.
    std::size_t appendAt = 0;
};

Layout Scan(std::string_view text);

// "\r" or "\n", as the library ends a line.
inline bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Names of sections and keys are the same in any letter case, A to Z: for the plug-in's own
// names, all of them plain letters, that is how the library compares them on every build.
bool SameName(std::string_view a, std::string_view b);

}  // namespace Plugin::Ini
