#include "config/ini_left_copy.h"

#include <cstddef>
#include <string>

#include "config/ini_encoding.h"
#include "config/ini_layout.h"
#include "config/ini_read.h"
#include "host/platform.h"

namespace Plugin::Ini {
namespace {

// The lines of a text one at a time, without their line ends ("\r\n", "\r" or "\n"); a text
// that ends with a line end has no empty line after it.
class Lines {
public:
    explicit Lines(std::string_view text) : rest(text) {}

    bool Next(std::string_view& line) {
        if (rest.empty()) {
            return false;
        }
        std::size_t end = 0;
        while (end < rest.size() && !IsLineEnd(rest[end])) {
            ++end;
        }
        line = rest.substr(0, end);
        const bool crlf = rest.substr(end).starts_with("\r\n");
        rest.remove_prefix(end == rest.size() ? end : end + (crlf ? 2 : 1));
        return true;
    }

private:
    std::string_view rest;
};

// Every line of `copy` found in `file` after the one found for the line before it: what adding
// lines to `copy` gives, whatever was added where.
bool LinesKeptIn(std::string_view copy, std::string_view file) {
    Lines copyLines(copy);
    Lines fileLines(file);
    for (std::string_view wanted; copyLines.Next(wanted);) {
        std::string_view line;
        do {
            if (!fileLines.Next(line)) {
                return false;
            }
        } while (line != wanted);
    }
    return true;
}

// The text the library reads from a file's bytes, without the mark that tells their encoding:
// a player may have saved the file in another since.
std::string TextOf(std::string_view bytes) {
    std::string text = Decode(bytes).text;
    if (text.starts_with(utf8Mark)) {
        text.erase(0, utf8Mark.size());
    }
    return text;
}

}  // namespace

LeftCopy FindLeftCopy(const std::string& copyPath, std::string_view fileBytes) {
    switch (platform::KindOfPath(copyPath.c_str())) {
        case platform::PathKind::Nothing:
            return LeftCopy::None;
        case platform::PathKind::Other:
            return LeftCopy::NotAFile;
        case platform::PathKind::Denied:
            return LeftCopy::Unreadable;
        case platform::PathKind::File:
            break;
    }
    const FoundFile copy = ReadFileAt(copyPath);
    if (!copy.bytes) {
        return LeftCopy::Unreadable;
    }
    if (*copy.bytes != fileBytes && !LinesKeptIn(TextOf(*copy.bytes), TextOf(fileBytes))) {
        return LeftCopy::HoldsMore;
    }
    // Someone marked it to be kept, or it is not the player's to change: removing it regardless
    // would be a surprise.
    return platform::IsReadOnlyFile(copyPath.c_str()) ? LeftCopy::ReadOnly : LeftCopy::Stale;
}

}  // namespace Plugin::Ini
