// Prints a file of tests/support/player_options.h for the tests that run as CMake scripts (the
// scenarios, the check's files, the release), so that they take the options from the same
// oracle as the unit tests:
//   player_options first-start      the file a first start writes
//   player_options only [KEY...]    "HUD" and "Controls" with every key "no" but the KEYs
// Lines end in "\n"; the Windows runtime's text output makes them "\r\n" there.
//   player_options expand [FORMAT]
// copies standard input to standard output byte for byte but for its directive lines: a line
// "; ini-options: WHAT" or "# ini-options: WHAT" becomes the lines of WHAT, each written through
// FORMAT (default "@LINE@"), in which "@LINE@" stands for the line, and ended as the directive
// line was. A file in UTF-16 with its byte-order mark stays so. WHAT is one of
//   first-start | only [KEY...]     the files above
//   section NAME [EDIT...]          the section's header, then its keys with their defaults
//   keys NAME [EDIT...]             its keys alone, under a header the file writes itself
// and an EDIT changes the keys: KEY=VALUE gives KEY that value text, -KEY leaves KEY out,
// up-to:KEY leaves out the keys after KEY, after:KEY the keys up to KEY itself. A word with
// spaces is written between single quotes ('HideHealth=no ; off'). A key the section lacks is
// an error, so that a file's edits never silently stop applying.
// While the oracle differs from the plug-in's option table, each command prints why on the
// standard error and exits with status 3: the tests that expand its files are then skipped,
// and OptionOracle.* says what to write.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/option_oracle.h"
#include "tests/support/player_options.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Words split at spaces; a word between single quotes keeps its spaces.
std::vector<std::string> WordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        if (text[at] == '\'') {
            const std::size_t end = text.find('\'', at + 1);
            if (end == std::string_view::npos) {
                throw std::invalid_argument("a quote without its end in: " + std::string(text));
            }
            words.emplace_back(text.substr(at + 1, end - at - 1));
            at = end + 1;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

std::vector<std::string> SectionLines(const std::vector<std::string>& words, bool withHeader) {
    if (words.size() < 2) {
        throw std::invalid_argument(words[0] + " needs the section's NAME");
    }
    const test::PlayerSection& section = test::PlayerSectionNamed(words[1]);
    std::vector<std::optional<std::string>> values;
    for (const test::PlayerOption& option : section.options) {
        values.emplace_back(option.defaultText);
    }
    const auto indexOf = [&](const std::string& key) {
        for (std::size_t index = 0; index < section.options.size(); ++index) {
            if (section.options[index].key == key) {
                return index;
            }
        }
        throw std::invalid_argument("the section " + section.name + " has no key " + key);
    };
    for (std::size_t word = 2; word < words.size(); ++word) {
        const std::string& edit = words[word];
        if (edit.starts_with("up-to:")) {
            for (std::size_t index = indexOf(edit.substr(6)) + 1; index < values.size(); ++index) {
                values[index].reset();
            }
        } else if (edit.starts_with("after:")) {
            for (std::size_t index = 0; index <= indexOf(edit.substr(6)); ++index) {
                values[index].reset();
            }
        } else if (edit.starts_with("-")) {
            values[indexOf(edit.substr(1))].reset();
        } else if (const std::size_t equals = edit.find('='); equals != std::string::npos) {
            values[indexOf(edit.substr(0, equals))] = edit.substr(equals + 1);
        } else {
            throw std::invalid_argument("not an edit of the keys: " + edit);
        }
    }
    std::vector<std::string> lines;
    if (withHeader) {
        lines.push_back("[" + section.name + "]");
    }
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (values[index]) {
            lines.push_back(section.options[index].key + " = " + *values[index]);
        }
    }
    return lines;
}

std::vector<std::string> DirectiveLines(const std::vector<std::string>& words) {
    const std::string what = words.empty() ? "" : words[0];
    if (what == "first-start" && words.size() == 1) {
        return LinesOf(test::FirstStartText("\n"));
    }
    if (what == "only") {
        const std::set<std::string> on(words.begin() + 1, words.end());
        return LinesOf(test::IniText(test::OnlySections(on), false, "\n"));
    }
    if (what == "section" || what == "keys") {
        return SectionLines(words, what == "section");
    }
    throw std::invalid_argument("no file of the options is named " + what);
}

// The text of a file in UTF-16 with its byte-order mark, which tests write in ASCII alone; none
// when the file is no such file.
std::optional<std::string> FromUtf16(const std::string& bytes, bool& bigEndian) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (!((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF))) {
        return std::nullopt;
    }
    bigEndian = first == 0xFE;
    std::string text;
    for (std::size_t at = 2; at < bytes.size(); at += 2) {
        const char high = bytes[bigEndian ? at : at + 1];
        const char low = bytes[bigEndian ? at + 1 : at];
        if (high != '\0' || static_cast<unsigned char>(low) >= 0x80) {
            throw std::invalid_argument("a UTF-16 file of the tests holds ASCII alone");
        }
        text += low;
    }
    return text;
}

std::string ToUtf16(const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char unit : text) {
        bytes += bigEndian ? std::string{'\0', unit} : std::string{unit, '\0'};
    }
    return bytes;
}

std::string Expanded(const std::string& text, const std::string& format) {
    std::string expanded;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        std::string_view line(text.data() + at, end - at);
        at = end;
        std::string_view body = line;
        while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) {
            body.remove_suffix(1);
        }
        constexpr std::string_view directive = " ini-options: ";
        if (!(body.starts_with(";") || body.starts_with("#")) ||
            body.substr(1, directive.size()) != directive) {
            expanded += line;
            continue;
        }
        const std::string_view lineEnd = line.substr(body.size());
        for (const std::string& written :
             DirectiveLines(WordsOf(body.substr(1 + directive.size())))) {
            std::string formatted = format;
            for (std::size_t place = formatted.find("@LINE@"); place != std::string::npos;
                 place = formatted.find("@LINE@", place + written.size())) {
                formatted.replace(place, 6, written);
            }
            expanded += formatted;
            expanded += lineEnd.empty() ? std::string_view("\n") : lineEnd;
        }
    }
    return expanded;
}

int Expand(const std::string& format) {
#ifdef _WIN32
    // Byte for byte: no "\r\n" made of a "\n", nor the other way round.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::string bytes{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    bool bigEndian = false;
    const std::optional<std::string> utf16 = FromUtf16(bytes, bigEndian);
    const std::string expanded = Expanded(utf16 ? *utf16 : bytes, format);
    std::cout << (utf16 ? ToUtf16(expanded, bigEndian) : expanded) << std::flush;
    return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (const std::string differences = test::OracleDifferences(); !differences.empty()) {
        std::cerr << "player_options: " << test::staleOracleSkip
                  << "; OptionOracle.* says what to write:\n"
                  << differences;
        return 3;
    }
    try {
        if (what == "first-start" && argc == 2) {
            std::cout << test::FirstStartText("\n");
            return 0;
        }
        if (what == "only") {
            std::set<std::string> on;
            for (int index = 2; index < argc; ++index) {
                on.insert(argv[index]);
            }
            std::cout << test::IniText(test::OnlySections(on), false, "\n");
            return 0;
        }
        if (what == "expand" && argc <= 3) {
            return Expand(argc == 3 ? argv[2] : "@LINE@");
        }
    } catch (const std::exception& error) {
        std::cerr << "player_options: " << error.what() << '\n';
        return 2;
    }
    std::cerr << "usage: player_options first-start | player_options only [KEY...] | "
                 "player_options expand [FORMAT]\n";
    return 2;
}
