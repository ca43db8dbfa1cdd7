/*
 * Maps an INI text so that keys can be added without disturbing the rest. Scan first cuts the
 * whole text into lines, then a Scanner walks it as the library would, up to the first NUL.
 * Sections and keys become entries that refer to line indexes, lines that yield nothing are noted
 * as unread, and appendAt marks where new text may go at the end. The offsets count from the start
 * of the text, its UTF-8 mark included.
 */
#include "config/ini_layout.h"

#include <algorithm>

namespace Plugin::Ini {
namespace {

// The library's own character classes.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsCommentStart(char c) {
    return c == ';' || c == '#';
}

// Folds ASCII letters only, whatever the locale; the bytes of a multi-byte character stay as they
// are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A line's end stops before its break and its next lies after it: "a=1\nb" gives 0, 3, 4 and 4, 5,
// 5. A "\r\n" counts as one break, and a break at the very end of the text starts no further line.
std::vector<Line> SplitLines(std::string_view text, std::size_t start) {
    std::vector<Line> lines;
    for (std::size_t begin = start; begin < text.size();) {
        std::size_t end = begin;
        while (end < text.size() && !IsLineEnd(text[end])) {
            ++end;
        }
        std::size_t next = end;
        if (next < text.size()) {
            next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        }
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
}

std::string_view WithoutTrailingSpace(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads the text as the library's parser does, one entry at a time, up to the first NUL.
class Scanner {
public:
    Scanner(std::string_view whole, Layout& layout) : layout(layout) {
        const std::size_t start = whole.starts_with(utf8Mark) ? utf8Mark.size() : 0;
        // Split before the text is cut at the NUL, so that the lines behind it are in the layout
        // too and LineOf can place the NUL.
        layout.lines = SplitLines(whole, start);
        const std::size_t nul = whole.find('\0');
        if (nul != std::string_view::npos) {
            layout.nulLine = LineOf(nul);
        }
        // Without a NUL the count is npos, which takes the whole text.
        text = whole.substr(0, nul);
        position = start;
        layout.appendAt = text.size();
    }

    void Run() {
        // Space is skipped before the test, so trailing blanks end the loop. What remains starts
        // on a visible character, and whichever branch is taken moves past it, so the loop cannot
        // stall.
        while (SkipSpace(), position < text.size()) {
            const std::size_t start = position;
            if (IsCommentStart(text[position])) {
                ToLineEnd();
            } else if (text[position] == '[') {
                ReadSectionHeader(start);
            } else {
                ReadKey(start);
            }
        }
    }

private:
    std::size_t LineOf(std::size_t offset) const {
        const auto after = std::upper_bound(
            layout.lines.begin(), layout.lines.end(), offset,
            [](std::size_t value, const Line& line) { return value < line.begin; });
        return after == layout.lines.begin()
                   ? 0
                   : static_cast<std::size_t>(after - layout.lines.begin()) - 1;
    }

    bool AtEnd() const { return position >= text.size(); }

    void SkipSpace() {
        while (!AtEnd() && IsSpace(text[position])) {
            ++position;
        }
    }

    void ToLineEnd() {
        while (!AtEnd() && !IsLineEnd(text[position])) {
            ++position;
        }
    }

    void Unread(std::size_t line) {
        // Lines are reported in ascending order, so comparing with the last one is enough to keep
        // out duplicates.
        if (layout.unreadLines.empty() || layout.unreadLines.back() != line) {
            layout.unreadLines.push_back(line);
        }
    }

    void ReadSectionHeader(std::size_t start) {
        ++position;
        // This also passes line breaks, so a name may stand on a line below its "[". That is why
        // the entry takes both a first and a last line.
        SkipSpace();
        const std::size_t nameStart = position;
        while (!AtEnd() && text[position] != ']' && !IsLineEnd(text[position])) {
            ++position;
        }
        if (AtEnd() || text[position] != ']') {
            // The library keeps reading keys, into a section named by whatever follows.
            Unread(LineOf(start));
            if (nameStart < text.size()) {
                Unread(LineOf(nameStart));
            } else {
                // Nothing but space follows the "[": text added behind it would be taken for the
                // section's name, so it has to go in front of that line.
                layout.appendAt = layout.lines[LineOf(start)].begin;
            }
            section.clear();
            // Marks the keys that follow, until the next complete header, as belonging to a
            // section whose name is not known here.
            unnamed = true;
            return;
        }
        section = WithoutTrailingSpace(text.substr(nameStart, position - nameStart));
        unnamed = false;
        ++position;
        // Whatever follows the "]" on its line is passed over.
        ToLineEnd();
        layout.entries.push_back(
            {Entry::Kind::Section, LineOf(start), LineOf(position), section, false, {}, {}});
    }

    void ReadKey(std::size_t start) {
        while (!AtEnd() && text[position] != '=' && !IsLineEnd(text[position])) {
            ++position;
        }
        if (AtEnd() || text[position] != '=' || position == start) {
            // No "=", or no name before it: the library reads no key here.
            ToLineEnd();
            Unread(LineOf(start));
            return;
        }
        const std::string_view key = WithoutTrailingSpace(text.substr(start, position - start));
        ++position;
        // Stops at a line break, unlike SkipSpace: an empty value must not take the next line as
        // its own.
        while (!AtEnd() && (text[position] == ' ' || text[position] == '\t')) {
            ++position;
        }
        const std::size_t valueStart = position;
        ToLineEnd();
        // The value runs to the end of the line, so "a = 1 ; b" has the value "1 ; b", the
        // semicolon included.
        const std::string_view value =
            WithoutTrailingSpace(text.substr(valueStart, position - valueStart));
        layout.entries.push_back({Entry::Kind::Key, LineOf(start), LineOf(start), section, unnamed,
                                  std::string(key), std::string(value)});
    }

    Layout& layout;
    std::string_view text;
    std::size_t position = 0;
    // Empty until the first header; unnamed tells that case from a header that was cut short.
    std::string section;
    bool unnamed = false;
};

}  // namespace

Layout Scan(std::string_view text) {
    Layout layout;
    Scanner(text, layout).Run();
    return layout;
}

bool SameName(std::string_view a, std::string_view b) {
    // Names of different length do not match, so both sides must already be trimmed as the Scanner
    // trims them.
    return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace Plugin::Ini
