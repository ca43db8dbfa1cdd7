#include "host/game_1_5_97/choice.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

#include "host/game_1_5_97/constants.h"
#include "host/game_1_5_97/executable.h"

namespace game_1_5_97 {
namespace {

constexpr std::int64_t largestPart = 0xFFFF;
constexpr std::int64_t smallestPart = std::numeric_limits<std::int32_t>::min();

// UTF-16 units of a text, read one at a time; 0 past its end.
class Units {
public:
    explicit Units(std::span<const std::byte> text) : text(text) {}
    std::uint16_t Peek() const {
        if (at + 2 > text.size()) {
            return 0;
        }
        std::uint16_t unit;
        std::memcpy(&unit, text.data() + at, sizeof unit);
        return unit;
    }
    void Next() { at += 2; }

private:
    std::span<const std::byte> text;
    std::size_t at = 0;
};

bool IsSpace(std::uint16_t unit) {
    return unit == ' ' || (unit >= '\t' && unit <= '\r');
}

bool IsDigit(std::uint16_t unit) {
    return unit >= '0' && unit <= '9';
}

// One "%d": white space, an optional sign, then decimal digits; none without a digit. A value
// past the largest part stays just past it, so that it reads as too large whatever its length;
// one below what an int holds stays just below it, and is no version either, as the loader's
// int could not have held it.
std::optional<std::int64_t> ReadNumber(Units& units) {
    while (IsSpace(units.Peek())) {
        units.Next();
    }
    bool negative = false;
    if (units.Peek() == '+' || units.Peek() == '-') {
        negative = units.Peek() == '-';
        units.Next();
    }
    if (!IsDigit(units.Peek())) {
        return std::nullopt;
    }
    const std::int64_t limit = negative ? -(smallestPart - 1) : largestPart + 1;
    std::int64_t value = 0;
    while (IsDigit(units.Peek())) {
        value = std::min(value * 10 + (units.Peek() - '0'), limit);
        units.Next();
    }
    return negative ? -value : value;
}

void CopyText(char (&target)[GameChoice::textSize], std::span<const std::byte> text) {
    constexpr std::string_view cut = "...";
    Units units(text);
    std::size_t length = 0;
    for (std::size_t at = 0; at + 2 <= text.size(); at += 2, units.Next()) {
        if (length + 1 == sizeof target) {
            std::memcpy(target + sizeof target - 1 - cut.size(), cut.data(), cut.size());
            break;
        }
        const std::uint16_t unit = units.Peek();
        target[length++] = unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '?';
    }
    target[length] = '\0';
}

void CopyName(char (&target)[9], std::string_view name) {
    const std::size_t length = std::min(name.size(), sizeof target - 1);
    for (std::size_t i = 0; i < length; ++i) {
        const char c = name[i];
        target[i] = c >= 0x20 && c < 0x7F ? c : '?';
    }
    target[length] = '\0';
}

GameChoice::Mismatch HeadersMismatch(Executable::Headers headers) {
    return headers == Executable::Headers::NotAnExecutable
               ? GameChoice::Mismatch::NotAnExecutable
               : GameChoice::Mismatch::HeadersOutsideImage;
}

GameChoice::Mismatch VersionMismatch(Executable::VersionText found) {
    switch (found) {
        case Executable::VersionText::NoResource:
            return GameChoice::Mismatch::NoVersionResource;
        case Executable::VersionText::OutsideImage:
            return GameChoice::Mismatch::VersionOutsideImage;
        default:
            return GameChoice::Mismatch::NoProductVersion;
    }
}

// The kind the sections tell, with the section that tells it, asked in the loader's order: a
// packed section decides whatever else the executable has, and a Steam section wins over a
// Store one.
GameChoice::Kind KindOf(const Executable& executable, std::string_view& section) {
    constexpr std::array<std::pair<std::string_view, GameChoice::Kind>, 3> kinds = {{
        {executable::packedSection, GameChoice::Kind::Packed},
        {executable::steamSection, GameChoice::Kind::Steam},
        {executable::storeSection, GameChoice::Kind::Store},
    }};
    for (const auto& [name, kind] : kinds) {
        if (executable.HasSection(name)) {
            section = name;
            return kind;
        }
    }
    return GameChoice::Kind::Normal;
}

// Whether each of `offsets`, `width` bytes from it, lies inside a section with `flag`; else the
// first that does not goes into `choice`, with the section it lies in (none when no section
// holds it whole).
bool AllInSectionsWith(const Executable& executable, std::span<const ListedOffset> offsets,
                       std::size_t width, std::uint32_t flag, GameChoice& choice) {
    for (const auto& [name, offset] : offsets) {
        const std::optional<Executable::Section> section = executable.SectionHolding(offset, width);
        if (!section || (section->flags & flag) == 0) {
            choice.offset = static_cast<std::uint32_t>(offset);
            CopyName(choice.sectionName, section ? section->Name() : std::string_view{});
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsProductVersion(std::span<const std::byte> text) {
    Units units(text);
    std::uint64_t packed = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (units.Peek() != '.') {
                return false;
            }
            units.Next();
        }
        const std::optional<std::int64_t> number = ReadNumber(units);
        if (!number || *number < smallestPart || *number > largestPart) {
            return false;
        }
        // As the loader packs the int: widened with its sign, shifted to its place and OR-ed,
        // so that a negative part's sign spreads into the parts above it.
        packed |= static_cast<std::uint64_t>(*number) << (16 * (3 - part));
    }
    return packed == productVersion;
}

GameChoice ChooseExecutable(std::span<const std::byte> image,
                            const platform::InterfaceLanguages& languages) {
    GameChoice choice;
    const Executable executable(image);
    if (executable.HeadersRead() != Executable::Headers::Read) {
        choice.mismatch = HeadersMismatch(executable.HeadersRead());
        return choice;
    }
    const Executable::StringValue version =
        executable.VersionString(executable::stringFileInfoKey, executable::stringTableKey,
                                 executable::productVersionKey, languages);
    if (version.found != Executable::VersionText::Found) {
        choice.mismatch = VersionMismatch(version.found);
        return choice;
    }
    CopyText(choice.versionText, version.text);
    if (!IsProductVersion(version.text)) {
        choice.mismatch = GameChoice::Mismatch::ProductVersion;
        return choice;
    }
    std::string_view kindSection;
    choice.kind = KindOf(executable, kindSection);
    CopyName(choice.sectionName, kindSection);
    if (choice.kind == GameChoice::Kind::Packed || choice.kind == GameChoice::Kind::Store) {
        choice.mismatch = GameChoice::Mismatch::Kind;
        return choice;
    }
    if (!AllInSectionsWith(executable, codeOffsets, 1, Executable::executeFlag, choice)) {
        choice.mismatch = GameChoice::Mismatch::CodeOffset;
    } else if (!AllInSectionsWith(executable, dataOffsets, dataWidth, Executable::writeFlag,
                                  choice)) {
        choice.mismatch = GameChoice::Mismatch::DataOffset;
    }
    return choice;
}

}  // namespace game_1_5_97
