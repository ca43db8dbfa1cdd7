/*
 * Turns the bytes of an INI file into sections and keys with line numbers counted from 1, and
 * answers lookups by name in any letter case. ScanIni decodes the bytes, has the plug-in's own
 * scanner split them, and files the entries into vectors in file order. Beside these it fills two
 * maps from lowered names to vector positions, which FindSection and FindKey read.
 */
#include "tools/veilora-sim/check/ini_scan.h"

#include <algorithm>
#include <set>

#include "config/ini_layout.h"
#include "config/option.h"

namespace {

using Plugin::Ini::Entry;
using Plugin::Ini::Layout;

std::string Lower(std::string_view name) {
    std::string lower(name);
    Plugin::Config::Option::ToLowerCase(lower);
    return lower;
}

// The section's position comes first, so equal keys of two sections stay apart: key "Health" in
// the section at position 2 gives "2:health".
std::string KeyIndexName(std::size_t section, std::string_view key) {
    return std::to_string(section) + ":" + Lower(key);
}

int Number(std::size_t line) {
    return static_cast<int>(line) + 1;
}

ScannedKey KeyOf(const Entry& entry) {
    return {entry.key, entry.value, Number(entry.firstLine)};
}

}  // namespace

const ScannedSection* IniScan::FindSection(std::string_view name) const {
    const auto found = sectionIndex.find(Lower(name));
    return found != sectionIndex.end() ? &sections[found->second] : nullptr;
}

const ScannedKey* IniScan::FindKey(std::string_view section, std::string_view key) const {
    const auto holder = sectionIndex.find(Lower(section));
    if (holder == sectionIndex.end()) {
        return nullptr;
    }
    const auto found = keyIndex.find(KeyIndexName(holder->second, key));
    return found != keyIndex.end() ? &sections[holder->second].keys[found->second] : nullptr;
}

IniScan ScanIni(std::string_view bytes) {
    const Plugin::Ini::DecodedText decoded = Plugin::Ini::Decode(bytes);
    const Layout layout = Plugin::Ini::Scan(decoded.text);
    IniScan scan;
    scan.encoding = decoded.encoding;
    for (const std::size_t line : layout.unreadLines) {
        const std::string_view text =
            std::string_view(decoded.text)
                .substr(layout.lines[line].begin,
                        layout.lines[line].end - layout.lines[line].begin);
        const std::size_t first = text.find_first_not_of(" \t");
        (first != std::string_view::npos && text[first] == '[' ? scan.unclosedHeaders
                                                               : scan.unreadLines)
            .push_back(Number(line));
    }
    for (const Entry& entry : layout.entries) {
        if (entry.inUnnamedSection) {
            scan.keysInNoSection.push_back(KeyOf(entry));
            continue;
        }
        // The size passed here is the position the push_back below gives a new section. For a name
        // already met try_emplace changes nothing, so keys under a second header join the first
        // one's.
        auto [known, added] =
            scan.sectionIndex.try_emplace(Lower(entry.section), scan.sections.size());
        if (added) {
            // Keys before the first header belong to the section "", which has no header line.
            scan.sections.push_back(
                {entry.section,
                 entry.kind == Entry::Kind::Section ? Number(entry.firstLine) : 0,
                 {}});
        }
        if (entry.kind == Entry::Kind::Key) {
            std::vector<ScannedKey>& keys = scan.sections[known->second].keys;
            // An earlier line of the same key stays in `keys` while the index moves on to the
            // newest, which is how the report can tell repeated lines.
            scan.keyIndex.insert_or_assign(KeyIndexName(known->second, entry.key), keys.size());
            keys.push_back(KeyOf(entry));
        }
    }
    if (layout.nulLine) {
        scan.nulLine = Number(*layout.nulLine);
        // Read again with the NUL bytes as blanks, to name the lines of what is not read.
        std::string withoutNul = decoded.text;
        // One blank for one byte leaves the line numbers as they were, so the lines of both scans
        // can be compared.
        std::replace(withoutNul.begin(), withoutNul.end(), '\0', ' ');
        std::set<std::size_t> readKeyLines;
        for (const Entry& entry : layout.entries) {
            readKeyLines.insert(entry.firstLine);
        }
        for (const Entry& entry : Plugin::Ini::Scan(withoutNul).entries) {
            // The NUL's own line is included, as a key may stand behind the byte there; a line
            // that already gave an entry is left out.
            if (entry.kind == Entry::Kind::Key && entry.firstLine >= *layout.nulLine &&
                !readKeyLines.contains(entry.firstLine)) {
                scan.keysAfterNul.emplace_back(entry.section, KeyOf(entry));
            }
        }
    }
    return scan;
}
