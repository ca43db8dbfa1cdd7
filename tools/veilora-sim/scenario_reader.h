// The words of a scenario line: separated by blanks; a word in double quotes may hold blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Word {
    std::string text;
    bool quoted = false;

    // An unquoted word equal to `keyword`: "none" in quotes is a text, not the keyword.
    bool Is(std::string_view keyword) const { return !quoted && text == keyword; }
};

// No words for a blank line or a comment (a line starting with #). Throws std::invalid_argument
// for a quote that is not closed or not followed by a blank.
std::vector<Word> SplitWords(std::string_view line);
