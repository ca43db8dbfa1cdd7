/*
 * Reads INI text into sections and keys that carry their line numbers, and looks them up by name.
 * ScanIni walks the text once, cutting off a line at a time, and adds a key to the section whose
 * header was read last. Headers whose names differ only in the case of ASCII letters share one
 * section, matched by the same SameName that FindSection and FindKey use, so a lookup meets the
 * keys of all of them. The result copies its strings and does not depend on the text scanned.
 */
#include "ini_scan.h"

#include <algorithm>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

const ScannedSection* IniScan::FindSection(std::string_view name) const {
    const auto found = std::ranges::find_if(
        sections, [&](const ScannedSection& section) { return SameName(section.name, name); });
    return found != sections.end() ? &*found : nullptr;
}

const ScannedKey* IniScan::FindKey(std::string_view section, std::string_view key) const {
    const ScannedSection* holder = FindSection(section);
    if (holder == nullptr) {
        return nullptr;
    }
    const auto found =
        std::ranges::find_if(holder->keys.rbegin(), holder->keys.rend(),
                             [&](const ScannedKey& k) { return SameName(k.name, key); });
    return found != holder->keys.rend() ? &*found : nullptr;
}

IniScan ScanIni(std::string_view text) {
    // Left in place, the mark would stick to the first line, and a header there would no longer
    // begin with its bracket.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    IniScan scan;
    ScannedSection* current = nullptr;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a newline leaves end at npos; the whole rest is then removed, which
        // ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                // The current section stays as it was, so keys below a header without its bracket
                // join the section before it.
                scan.unreadLines.push_back(number);
                continue;
            }
            const std::string_view name = Trimmed(line.substr(1, close - 1));
            auto known = std::ranges::find_if(scan.sections, [&](const ScannedSection& section) {
                return SameName(section.name, name);
            });
            if (known == scan.sections.end()) {
                scan.sections.push_back({std::string(name), number, {}});
                known = scan.sections.end() - 1;
            }
            // Adding a section can move the others in memory, so this pointer is set anew after
            // every push_back to sections.
            current = &*known;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            scan.unreadLines.push_back(number);
            continue;
        }
        if (current == nullptr) {
            // Keys before the first header: no section header has been read yet.
            scan.sections.push_back({"", 0, {}});
            current = &scan.sections.back();
        }
        // The first equals sign splits the line: "a = b = c" gives the name "a" and the value "b =
        // c".
        current->keys.push_back({std::string(Trimmed(line.substr(0, equals))),
                                 std::string(Trimmed(line.substr(equals + 1))), number});
    }
    return scan;
}
