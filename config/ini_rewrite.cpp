#include "config/ini_rewrite.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "host/platform.h"

namespace Plugin::Ini {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string LineEndOf(std::string_view text, const Layout& layout) {
    for (const Line& line : layout.lines) {
        if (line.next > line.end) {
            return std::string(text.substr(line.end, line.next - line.end));
        }
    }
    return std::string(platform::lineEnd);
}

// The line after which the library reads a new key into `section`: its last key, else its
// first header; none when the text has no such section.
std::optional<std::size_t> KeyPlace(const Layout& layout, std::string_view section) {
    std::optional<std::size_t> header;
    std::optional<std::size_t> lastKey;
    for (const Entry& entry : layout.entries) {
        if (!SameName(entry.section, section)) {
            continue;
        }
        if (entry.kind == Entry::Kind::Key && !entry.inUnnamedSection) {
            lastKey = entry.lastLine;
        } else if (entry.kind == Entry::Kind::Section && !header) {
            header = entry.lastLine;
        }
    }
    return lastKey ? lastKey : header;
}

// Lines of blanks at the end of `text`, after its last line end.
std::size_t TrailingBlankLines(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty() && IsLineEnd(text.back())) {
        text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
        const std::size_t lastEnd = text.find_last_of("\r\n");
        const std::size_t lineStart = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
        if (!std::ranges::all_of(text.substr(lineStart), IsBlank)) {
            break;
        }
        ++count;
        text = text.substr(0, lineStart);
    }
    return count;
}

class Writer {
public:
    Writer(std::string_view text, const Layout& layout)
        : text(text),
          fileLineEnd(LineEndOf(text, layout)),
          start(text.starts_with(utf8Mark) ? utf8Mark.size() : 0) {}

    void CopyUpTo(std::size_t offset) {
        out.append(text.substr(copied, offset - copied));
        copied = offset;
    }

    // Before lines are added: they end as the line before them does, so that no line end of
    // theirs joins one of the player's (after a lone "\r", a "\n" would make the two one line
    // end). A last line without one gets the file's.
    void StartLine() {
        const std::string_view written = std::string_view(out).substr(start);
        if (written.ends_with("\r\n")) {
            lineEnd = "\r\n";
        } else if (!written.empty() && IsLineEnd(written.back())) {
            lineEnd = written.back();
        } else {
            lineEnd = fileLineEnd;
            if (!written.empty()) {
                out += lineEnd;
            }
        }
    }

    void AddLine(std::string_view line) {
        out.append(line);
        out += lineEnd;
    }

    void AddKey(const AddedKey& key) { AddLine(key.key + " = " + key.value); }

    // Two empty lines before a section, counting those already there, unless it is the first
    // thing in the text.
    void SeparateSection() {
        const std::string_view written = std::string_view(out).substr(start);
        const bool first =
            std::ranges::all_of(written, [](char c) { return IsBlank(c) || IsLineEnd(c); });
        if (first) {
            return;
        }
        for (std::size_t blank = TrailingBlankLines(written); blank < 2; ++blank) {
            out += lineEnd;
        }
    }

    void AddSection(std::string_view name, std::string_view comment) {
        SeparateSection();
        for (std::size_t from = 0; !comment.empty();) {
            const std::size_t to = comment.find('\n', from);
            AddLine(comment.substr(from, to - from));
            if (to == std::string_view::npos) {
                break;
            }
            from = to + 1;
        }
        AddLine("[" + std::string(name) + "]");
    }

    std::string Finish() {
        CopyUpTo(text.size());
        return std::move(out);
    }

private:
    std::string_view text;
    std::string fileLineEnd;
    std::string lineEnd;
    std::size_t start = 0;
    std::size_t copied = 0;
    std::string out;
};

struct NewSection {
    std::string name;
    std::vector<const AddedKey*> keys;
};

}  // namespace

std::string WithAdditions(std::string_view text, const Layout& layout, const Additions& additions) {
    // Keys for sections the text has, by the line they follow, and sections it lacks, in the
    // order their keys come.
    std::vector<std::pair<std::size_t, const AddedKey*>> inserted;
    std::vector<NewSection> appended;
    std::optional<std::size_t> place;
    for (const AddedKey* previous = nullptr; const AddedKey& key : additions.keys) {
        // The keys of one section come together, and finding its place reads every entry.
        if (previous == nullptr || !SameName(previous->section, key.section)) {
            place = KeyPlace(layout, key.section);
        }
        previous = &key;
        if (const std::optional<std::size_t> line = place) {
            inserted.emplace_back(*line, &key);
            continue;
        }
        auto known = std::ranges::find_if(appended, [&](const NewSection& section) {
            return SameName(section.name, key.section);
        });
        if (known == appended.end()) {
            known = appended.insert(appended.end(), {key.section, {}});
        }
        known->keys.push_back(&key);
    }
    std::ranges::stable_sort(inserted, {}, &std::pair<std::size_t, const AddedKey*>::first);

    Writer writer(text, layout);
    for (const auto& [line, key] : inserted) {
        writer.CopyUpTo(layout.lines[line].next);
        writer.StartLine();
        writer.AddKey(*key);
    }
    writer.CopyUpTo(layout.appendAt);
    if (!appended.empty() || !additions.sections.empty()) {
        writer.StartLine();
    }
    for (const NewSection& section : appended) {
        writer.AddSection(section.name, {});
        for (const AddedKey* key : section.keys) {
            writer.AddKey(*key);
        }
    }
    for (const AddedSection& section : additions.sections) {
        writer.AddSection(section.name, section.comment);
    }
    return writer.Finish();
}

}  // namespace Plugin::Ini
