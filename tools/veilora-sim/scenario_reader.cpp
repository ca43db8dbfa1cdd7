/*
 * Cuts one scenario line into words with a single index that moves from left to right over blanks,
 * quoted words and plain words. A # starts a comment only as the first non-blank character; later
 * in the line it is ordinary text.
 */
#include "scenario_reader.h"

#include <stdexcept>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < line.size() && IsBlank(line[at])) {
            ++at;
        }
    };
    skipBlanks();
    if (at < line.size() && line[at] == '#') {
        return words;
    }
    while (at < line.size()) {
        Word word;
        if (line[at] == '"') {
            // Nothing escapes a quote: the next one closes the word. For "a b" at index 0, close
            // is 4 and the text is the 3 characters from index 1.
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                throw std::invalid_argument("a quoted word is not closed");
            }
            if (close + 1 < line.size() && !IsBlank(line[close + 1])) {
                throw std::invalid_argument("a quoted word must be followed by a blank");
            }
            word.text = line.substr(at + 1, close - at - 1);
            word.quoted = true;
            at = close + 1;
        } else {
            const std::size_t start = at;
            while (at < line.size() && !IsBlank(line[at])) {
                ++at;
            }
            word.text = line.substr(start, at - start);
        }
        words.push_back(std::move(word));
        skipBlanks();
    }
    return words;
}
