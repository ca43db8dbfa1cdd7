#include "tools/veilora-sim/check/report.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ini_layout.h"
#include "config/ini_write_obstacle.h"
#include "config/option_table.h"
#include "config/option_value.h"
#include "core/log_catalogue.h"
#include "hud/hud_tables.h"
#include "tools/veilora-sim/check/known_options.h"
#include "tools/veilora-sim/check/suggestion.h"
#include "tools/veilora-sim/text_format.h"

namespace {

using Plugin::Ini::SameName;

std::string At(int line) {
    return line > 0 ? "line " + std::to_string(line) + ": " : "no line: ";
}

// What likely makes a value or a custom element's path other than the player meant: an inline
// comment or quotes, which the plug-in reads as part of it.
std::vector<std::string> LikelyCauses(std::string_view value, std::string_view what) {
    std::vector<std::string> causes;
    // Cutting the comment off first uncovers the quotes before it: the value "yes" ; on gives the
    // cause for the semicolon, shrinks to "yes" with its quotes, and then gives the cause for the
    // quotes too.
    const std::size_t comment = value.find_first_of(";#");
    if (comment != std::string_view::npos) {
        causes.push_back("\"" + std::string(1, value[comment]) +
                         "\" starts a comment only at the start of a line: here it and what "
                         "follows are part of the " +
                         std::string(what) + "; write the comment on a line of its own");
        value = value.substr(0, comment);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
            value.remove_suffix(1);
        }
    }
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        causes.push_back("the quotes are part of the " + std::string(what) +
                         ": write it without them");
    }
    return causes;
}

// A key the plug-in does not find because it comes after the NUL byte where reading stops.
std::optional<std::pair<std::string, ScannedKey>> KeyAfterNul(const IniScan& scan,
                                                              const std::string& section,
                                                              const std::string& key) {
    for (const auto& [holder, written] : scan.keysAfterNul) {
        if (SameName(holder, section) && SameName(written.name, key)) {
            return std::pair(holder, written);
        }
    }
    return std::nullopt;
}

// Where what is looked for is missing from, when the plug-in stops reading at a NUL byte.
std::string BeforeNul(const IniScan& scan) {
    return scan.nulLine ? " before the NUL byte on line " + std::to_string(*scan.nulLine) : "";
}

// The whole line a log entry writes, read back without its time: group 1 is its message, and
// each value its format fills in a group of its own after it, in order. Made from the catalogue,
// so that a reworded line is still found.
struct LinePattern {
    std::regex line;
    int firstNumber = 0;  // the group of the first number it fills in; 0 when it fills in none
};

LinePattern PatternOf(const Plugin::LogEntry& entry) {
    LinePattern pattern;
    std::string text = R"(\[)" + std::string(entry.category) + R"(\] ()";
    int group = 1;
    for (std::string_view rest = entry.format; !rest.empty();) {
        if (rest.front() == '%') {
            // Flags, width and length, then the conversion.
            const std::size_t conversion =
                std::min(rest.find_first_not_of("-+ #0123456789.hlLjzt", 1), rest.size() - 1);
            const char kind = rest[conversion];
            ++group;
            if (std::string_view("diu").find(kind) != std::string_view::npos) {
                text += "([0-9]+)";
                pattern.firstNumber = pattern.firstNumber != 0 ? pattern.firstNumber : group;
            } else {
                text += "(.*?)";
            }
            rest.remove_prefix(conversion + 1);
            continue;
        }
        if (std::string_view(R"(\^$.|?*+()[]{})").find(rest.front()) != std::string_view::npos) {
            text += '\\';
        }
        text += rest.front();
        rest.remove_prefix(1);
    }
    pattern.line = std::regex(text + ")");
    return pattern;
}

// The plug-in's lines about the file itself, each naming it first, by the path of the copy
// checked; a number they fill in is the file's line they concern.
constexpr const Plugin::LogEntry* fileEntries[] = {
    &Plugin::logLines.configUnreadable,
    &Plugin::logLines.configFolderShut,
    &Plugin::logLines.configNulByte,
    &Plugin::logLines.configNotOpenedForWriting,
    &Plugin::logLines.configNoCopy,
    &Plugin::logLines.configNotWritten,
    &Plugin::logLines.configChanged,
    &Plugin::logLines.configNotReadAgain,
    &Plugin::logLines.configWrittenMeanwhile,
    &Plugin::logLines.configCutMeanwhile,
    &Plugin::logLines.configNewFileCutMeanwhile,
    &Plugin::logLines.configNotCheckedBack,
    &Plugin::logLines.configCopyReadOnly,
    &Plugin::logLines.configCopyHoldsLines,
    &Plugin::logLines.configCopyNotAFile,
    &Plugin::logLines.configCopyUnreadable,
    &Plugin::logLines.configCopyNotRemoved,
    &Plugin::logLines.configOutOfMemory,
    &Plugin::logLines.configNotPutBack,
};

// A line of the log about the file, as the report shows it: "the file" in place of its path, and
// the file's line it concerns.
std::optional<std::pair<int, std::string>> AboutTheFile(const std::string& line) {
    static const std::vector<LinePattern> patterns = [] {
        std::vector<LinePattern> made;
        for (const Plugin::LogEntry* entry : fileEntries) {
            made.push_back(PatternOf(*entry));
        }
        return made;
    }();
    for (const LinePattern& pattern : patterns) {
        std::smatch match;
        if (std::regex_match(line, match, pattern.line) && match.size() > 2) {
            const int fileLine =
                pattern.firstNumber != 0 ? std::stoi(match[pattern.firstNumber]) : 0;
            return std::pair(fileLine, "the file" + std::string(match[2].second, line.end()));
        }
    }
    return std::nullopt;
}

// The plug-in's own lines about the file, each with the line of the file it concerns.
int ReportLoggedOptions(std::ostream& out, const IniScan& scan, const StartObservation& seen,
                        bool rewrites) {
    static const std::regex notFoundLine = PatternOf(Plugin::logLines.optionNotFound).line;
    static const std::regex invalidLine = PatternOf(Plugin::logLines.optionInvalid).line;
    out << "== What Veilora logs about the file\n";
    int problems = 0;
    for (const std::string& line : seen.log) {
        if (const auto aboutTheFile = AboutTheFile(line)) {
            ++problems;
            out << At(aboutTheFile->first) << aboutTheFile->second << '\n';
            continue;
        }
        std::smatch match;
        const bool notFound = std::regex_match(line, match, notFoundLine);
        if (!notFound && !std::regex_match(line, match, invalidLine)) {
            continue;
        }
        ++problems;
        const std::string section = match[2];
        const std::string key = match[3];
        if (notFound) {
            if (const auto unread = KeyAfterNul(scan, section, key)) {
                out << At(unread->second.line) << match[1] << '\n';
                out << "    the key comes after the NUL byte on line " << *scan.nulLine
                    << ", where Veilora stops reading\n";
                continue;
            }
            const ScannedSection* holder = scan.FindSection(section);
            const std::string beforeNul = BeforeNul(scan);
            out << At(holder != nullptr ? holder->line : 0) << match[1] << '\n';
            if (holder != nullptr) {
                out << "    the section [" << holder->name << "] has no key " << key << beforeNul
                    << "; "
                    << (rewrites ? "Veilora adds it with its default"
                                 : "Veilora uses its default and leaves the file as it is")
                    << '\n';
            } else {
                out << "    the file has no section [" << section << "]" << beforeNul << "; "
                    << (rewrites ? "Veilora adds it with the key and its default"
                                 : "Veilora uses the default and leaves the file as it is")
                    << '\n';
            }
            continue;
        }
        const ScannedKey* written = scan.FindKey(section, key);
        const KnownOption* option = FindKnownOption(section, key);
        const std::string value = written != nullptr ? written->value : "";
        out << At(written != nullptr ? written->line : 0) << match[1] << '\n';
        out << "    the value is " << Quoted(value) << "; " << key << " accepts "
            << (option != nullptr ? option->accepts : "another value") << ", in any letter case\n";
        for (const std::string& cause : LikelyCauses(value, "value")) {
            out << "    " << cause << '\n';
        }
    }
    if (problems == 0) {
        out << "nothing: every option is there with a valid value\n";
    }
    return problems;
}

bool IsKnownSection(const std::string& name) {
    const std::vector<std::string> known = KnownSections();
    return std::ranges::any_of(known, [&](const std::string& k) { return SameName(k, name); });
}

// A key of the section, or else one of another section written as SECTION:KEY.
std::optional<std::string> MeantKey(const std::string& key, const std::vector<std::string>& own) {
    if (auto meant = NearestName(key, own)) {
        return meant;
    }
    std::vector<std::string> others;
    for (const KnownOption& option : KnownOptions()) {
        others.push_back(option.key);
    }
    const auto meant = NearestName(key, others);
    if (!meant) {
        return std::nullopt;
    }
    // The nearest name comes without its section, so the section is looked up here; when two
    // sections share a key, the first in the table is named.
    const auto option = std::ranges::find(KnownOptions(), *meant, &KnownOption::key);
    return option->section + ":" + option->key;
}

// Sections and keys of the file that the plug-in never reads, with the names meant.
int ReportUnknownNames(std::ostream& out, const IniScan& scan) {
    out << "== Sections and keys Veilora does not read\n";
    std::vector<std::pair<int, std::string>> findings;  // printed in the file's order
    const std::vector<std::string> sections = KnownSections();
    for (const ScannedSection& section : scan.sections) {
        // Handled before the lookups below, as KnownKeys takes an empty name to mean every
        // section.
        if (section.name.empty()) {
            for (const ScannedKey& key : section.keys) {
                findings.emplace_back(key.line, key.name + " is outside any section: ignored");
            }
            continue;
        }
        // An unknown section gives one finding, at its header. Its keys are not listed, so a
        // mistyped header counts as one problem however many keys follow it.
        if (!IsKnownSection(section.name)) {
            const auto meant = NearestName(section.name, sections);
            findings.emplace_back(section.line,
                                  "[" + section.name + "] is not a section of Veilora" +
                                      (meant ? ": did you mean [" + *meant + "]?" : ": ignored"));
            continue;
        }
        if (SameName(section.name, customSection)) {
            continue;  // numbered entries, reported with the custom elements
        }
        const std::vector<std::string> ownKeys = KnownKeys(section.name);
        for (const ScannedKey& key : section.keys) {
            if (FindKnownOption(section.name, key.name) != nullptr) {
                // The library keeps the value of a key's last line.
                const ScannedKey* last = scan.FindKey(section.name, key.name);
                if (last != &key) {
                    findings.emplace_back(
                        key.line, section.name + ":" + key.name + " is written again on line " +
                                      std::to_string(last->line) + ", and only that line counts");
                }
                continue;
            }
            const std::optional<std::string> meant = MeantKey(key.name, ownKeys);
            findings.emplace_back(key.line,
                                  section.name + ":" + key.name + " is not a key of Veilora" +
                                      (meant ? ": did you mean " + *meant + "?" : ": ignored"));
        }
    }
    for (const int line : scan.unreadLines) {
        findings.emplace_back(line, "neither a section, a key = value nor a comment: ignored");
    }
    for (const int line : scan.unclosedHeaders) {
        findings.emplace_back(line, "a section header without its \"]\": ignored");
    }
    for (const ScannedKey& key : scan.keysInNoSection) {
        findings.emplace_back(key.line, key.name +
                                            " follows a section header that is not closed with "
                                            "\"]\": it is read into no section, and ignored");
    }
    // The findings were gathered kind by kind. Sorting by line alone puts them in file order, and
    // a stable sort keeps those of the same line in the order they were added.
    std::ranges::stable_sort(findings, {}, &std::pair<int, std::string>::first);
    for (const auto& [line, finding] : findings) {
        out << At(line) << finding << '\n';
    }
    if (findings.empty()) {
        out << "none\n";
    }
    return static_cast<int>(findings.size());
}

// The decimal number a custom key stands for, written as the plug-in forms it: no sign, no
// leading zero.
std::optional<unsigned long> CustomNumber(const std::string& key) {
    // from_chars takes no leading blank or plus sign, and no minus for an unsigned type; it stops
    // at the first character that is not a digit, which the `end` test catches. So "12" gives 12,
    // while "012", "0", "+1", "1a" and a number too large for the type give nothing.
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (key.empty() || key.front() == '0' || error != std::errc() ||
        end != key.data() + key.size()) {
        return std::nullopt;
    }
    return number;
}

// The custom entries the plug-in takes: the unbroken run 1, 2, 3... up to the first number
// missing or empty. It logs nothing about them, so the run is read from the file.
struct CustomRun {
    std::vector<const ScannedKey*> used;
    unsigned long next = 1;  // the number that ends the run
    std::string endReason;
};

// Asks for 1, 2, 3 and so on by name, so the order of the lines in the file does not matter. With
// 1, 2 and 4 filled, `used` holds two entries, `next` is 3 and the reason is "there is no 3". The
// loop ends because each further round needs another key from the file. The entries point into the
// scan, which has to outlive the run.
CustomRun ReadCustomRun(const IniScan& scan) {
    CustomRun run;
    while (true) {
        const ScannedKey* entry = scan.FindKey(customSection, std::to_string(run.next));
        if (entry == nullptr) {
            run.endReason = "there is no " + std::to_string(run.next);
            return run;
        }
        if (entry->value.find_first_not_of(' ') == std::string::npos) {
            run.endReason = std::to_string(run.next) + " is empty";
            return run;
        }
        run.used.push_back(entry);
        ++run.next;
    }
}

int ReportCustomElements(std::ostream& out, const IniScan& scan, bool rewrites) {
    out << "== Custom elements\n";
    const ScannedSection* custom = scan.FindSection(customSection);
    if (custom == nullptr) {
        out << At(0) << "the file has no section [" << customSection << "]" << BeforeNul(scan)
            << "; "
            << (rewrites ? "Veilora adds it with a comment that shows how to use it"
                         : "Veilora leaves the file as it is")
            << '\n';
        return 1;
    }
    const CustomRun run = ReadCustomRun(scan);
    const unsigned long next = run.next;
    const std::string& endReason = run.endReason;
    const std::set<const ScannedKey*> used(run.used.begin(), run.used.end());
    int problems = 0;
    for (const ScannedKey& key : custom->keys) {
        if (used.contains(&key)) {
            out << At(key.line) << customSection << ":" << key.name << " = " << Quoted(key.value)
                << " is used\n";
            // Such a path is looked for as written, and matches no element.
            for (const std::string& cause : LikelyCauses(key.value, "path")) {
                ++problems;
                out << "    " << cause << '\n';
            }
            continue;
        }
        ++problems;
        out << At(key.line) << customSection << ":" << key.name;
        if (const auto number = CustomNumber(key.name); !number) {
            out << " is not used: custom entries are numbered 1, 2, 3 and so on\n";
        } else if (*number == next) {
            out << " is empty: the custom elements end before it\n";
        } else if (*number > next) {
            out << " is not used: the custom elements end before it (" << endReason << ")\n";
        } else {
            out << " is not used: " << key.name << " is written again below\n";
        }
    }
    if (custom->keys.empty()) {
        out << "none\n";
    }
    return problems;
}

// Whether the plug-in hides the elements of this "HUD" key: the key's value as its parser
// reads it, or its default when the file lacks the key or its value is not valid.
bool HidesItsElements(const IniScan& scan, std::string_view key) {
    const auto entries = Plugin::Options::SectionNamed(Plugin::Options::hudSection).entries;
    // The keys passed in have to be rows of the HUD section in the option table, as both the
    // parser and the default come from there.
    const auto entry = std::ranges::find(entries, key, &Plugin::Options::Entry::key);
    Plugin::Config::Option::BoolValue value;
    const ScannedKey* written = scan.FindKey(Plugin::Options::hudSection, key);
    std::string text = written != nullptr ? written->value : "";
    // An absent key goes straight to the default, while a key written with an empty value is still
    // given to the parser and falls back only if that refuses it.
    if (written == nullptr || !entry->parser(value, text)) {
        text = entry->defaultText;
        entry->parser(value, text);
    }
    return value.value;
}

// The observation decides what is hidden; the tables and custom entries only supply the name
// printed as the cause. Elements of the table come first, in its order, then the other hidden
// paths, then custom entries that hid nothing, and last the disabled controls.
void ReportScene(std::ostream& out, const IniScan& scan, const StartObservation& seen) {
    out << "== During a scene\n";
    if (!seen.active) {
        out << "Veilora does not start, so it hides nothing:\n";
        for (const std::string& line : seen.log) {
            if (line.starts_with("[ERROR]") || line.starts_with("[WARNING]")) {
                out << "    " << line << '\n';
            }
        }
        return;
    }
    out << "the scene starts at the event " << seen.startEvent.value_or("(none)") << " and ends at "
        << seen.endEvent.value_or("(none)") << '\n';
    // What hid an element is not in the log: the row of the element table whose key says yes
    // as the plug-in reads it, or a custom entry naming it. When both did, both are named.
    const auto isHidden = [&](const std::string& path) {
        // The binary search needs hiddenElements in sorted order, which HiddenElements establishes
        // before it returns.
        return std::ranges::binary_search(seen.hiddenElements, path);
    };
    std::map<std::string, std::string> customNames;
    for (const ScannedKey* entry : ReadCustomRun(scan).used) {
        // Two custom entries may name the same path; try_emplace keeps the lower number, as the
        // run is read in rising order.
        customNames.try_emplace(entry->value, std::string(customSection) + ":" + entry->name);
    }
    const auto orCustom = [&](const std::string& path) {
        const auto custom = customNames.find(path);
        return custom != customNames.end() ? " or " + custom->second : std::string();
    };
    std::set<std::string> shown;
    for (const Plugin::HudTables::ElementRow& row : Plugin::HudTables::Elements()) {
        if (!HidesItsElements(scan, row.key)) {
            continue;
        }
        for (const char* element : row.elements) {
            if (element == nullptr) {
                continue;
            }
            // Custom entries and the observation give paths without "_root.", and the element
            // table leaves out the movie's base name as well, so that is put back before
            // comparing.
            const std::string path = std::string("HUDMovieBaseInstance.") + element;
            if (isHidden(path)) {
                out << "hidden (HUD:" << row.key << orCustom(path) << "): _root." << path << '\n';
                shown.insert(path);
            }
        }
    }
    for (const std::string& path : seen.hiddenElements) {
        // A path already printed with its HUD key fails to insert and is not listed twice. What
        // remains is printed with the custom entry that names it, or with the bare section name
        // when none does.
        if (shown.insert(path).second) {
            const auto custom = customNames.find(path);
            out << "hidden (" << (custom != customNames.end() ? custom->second : customSection)
                << "): _root." << path << '\n';
        }
    }
    // The plug-in hides only what the movie has.
    for (const auto& [path, name] : customNames) {
        if (!isHidden(path)) {
            out << "not hidden (" << name << "): _root." << path
                << " is not in the simulated game's HUD movie\n";
        }
    }
    for (const int control : seen.disabledControls) {
        const auto rows = Plugin::HudTables::Controls();
        // A control without a row in the table still gets its line, with "?" for the key.
        const auto row = std::ranges::find(rows, control, &Plugin::HudTables::ControlRow::index);
        out << "disabled (Controls:" << (row != rows.end() ? row->key : "?") << "): control "
            << control << '\n';
    }
    if (seen.hiddenElements.empty() && seen.disabledControls.empty()) {
        out << "nothing is hidden or disabled\n";
    }
}

}  // namespace

std::optional<std::string> WhyTheFileIsLeft(const std::filesystem::path& file,
                                            std::string_view bytes) {
    const std::string path = file.string();
    const Plugin::LogEntry* line = Plugin::Ini::LineOf(Plugin::Ini::FindWriteObstacle(path, bytes));
    if (line == nullptr) {
        return std::nullopt;
    }
    const std::string copy = Plugin::Ini::CopyPathOf(path);
    std::vector<char> message(std::snprintf(nullptr, 0, line->format, path.c_str(), copy.c_str()) +
                              std::size_t{1});
    std::snprintf(message.data(), message.size(), line->format, path.c_str(), copy.c_str());
    return "[" + std::string(line->category) + "] " + message.data();
}

int WriteCheckReport(std::ostream& out, const IniScan& scan, const StartObservation& seen,
                     const std::optional<std::string>& leftBecause) {
    const bool rewrites = seen.rewroteFile && !leftBecause;
    int problems = ReportLoggedOptions(out, scan, seen, rewrites);
    problems += ReportUnknownNames(out, scan);
    problems += ReportCustomElements(out, scan, rewrites);
    ReportScene(out, scan, seen);
    if (!seen.active) {
        ++problems;
    }
    out << "== Result\n";
    if (problems == 0) {
        out << "the file is complete and valid\n";
    } else {
        out << problems << (problems == 1 ? " problem" : " problems")
            << (rewrites ? "; Veilora rewrites the file at the next start"
                         : "; Veilora leaves the file as it is")
            << '\n';
    }
    if (seen.rewroteFile && leftBecause) {
        out << "Veilora adds nothing to the file where it is; its start logs why:\n    "
            << *leftBecause << '\n';
    }
    return problems;
}
