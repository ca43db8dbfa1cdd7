/*
 * Answers three questions about a 64-bit PE image: which section holds a range, whether a section
 * of some name exists, and what one text of the version resource says. The constructor reads the
 * headers once and keeps offsets; the queries find nothing unless it ended in Headers::Read. A
 * version lookup goes down three levels of the resource tree to a data entry, then through nested
 * version blocks, key by key. Offsets count from the image's base, so the sections must lie as
 * loaded, not as stored on disk. Spans handed out point into the image and must not outlive it.
 */
#include "host/game_1_5_97/executable.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace game_1_5_97 {
namespace {

// The PE format (winnt.h), by byte offset: the DOS header, the NT headers after it, the 64-bit
// optional header, the section table, the resource tree and the version resource's blocks.
namespace pe {
constexpr std::uint16_t dosMagic = 0x5A4D;  // "MZ"
// Reaches the end of the last DOS field read here: ntOffsetField at 0x3C takes four bytes, so one
// size check covers both DOS reads.
constexpr std::size_t dosSize = 0x40;
constexpr std::size_t ntOffsetField = 0x3C;        // e_lfanew
constexpr std::uint32_t ntSignature = 0x00004550;  // "PE\0\0"
// Counted from the NT signature, whose four bytes are the first term. The directory fields below
// count from the optional header's own start instead, so a reader adds optionalHeader to them.
constexpr std::size_t sectionCountField = 4 + 2;
constexpr std::size_t optionalSizeField = 4 + 16;
constexpr std::size_t optionalHeader = 4 + 20;
constexpr std::uint16_t optionalMagic64 = 0x20B;
constexpr std::size_t directoryCountField = 108;
constexpr std::size_t directories = 112;
constexpr std::uint32_t resourceDirectoryIndex = 2;
constexpr std::size_t directorySize = 8;

constexpr std::size_t sectionSize = 40;
constexpr std::size_t sectionVirtualSize = 8;
constexpr std::size_t sectionStart = 12;
constexpr std::size_t sectionRawSize = 16;
constexpr std::size_t sectionFlags = 36;

constexpr std::size_t resourceDirectoryHead = 16;
constexpr std::size_t namedEntryCount = 12;
constexpr std::size_t idEntryCount = 14;
constexpr std::size_t resourceEntrySize = 8;
// Set in an entry's target when it leads to another directory, clear when it leads to a data
// entry. The other 31 bits are an offset from the tree's root either way.
constexpr std::uint32_t resourceSubdirectory = 0x80000000;
constexpr std::uint32_t versionType = 16;  // RT_VERSION
constexpr std::uint32_t versionName = 1;   // VS_VERSION_INFO
constexpr std::size_t resourceDataSize = 8;

// Language ids (winnt.h): the primary language in the low 10 bits, the sublanguage above.
constexpr std::uint16_t neutralLanguage = 0x0000;  // LANG_NEUTRAL, SUBLANG_NEUTRAL
constexpr std::uint16_t englishUs = 0x0409;        // LANG_ENGLISH, SUBLANG_ENGLISH_US
constexpr std::uint16_t primaryLanguageMask = 0x03FF;

// A version block: wLength, wValueLength, wType, then its key, its value and its children, each
// aligned to 32 bits.
constexpr std::size_t blockHead = 6;
constexpr std::uint16_t textType = 1;  // wValueLength counts UTF-16 units
}  // namespace pe

// The languages Windows' resource lookup tries, in order, when it is asked for none in
// particular (as GetFileVersionInfo asks for the version resource): the neutral one, the user's
// interface language and then its primary language alone, the same for the system's, then
// English; past all of them, the first language the resource has.
std::array<std::uint16_t, 6> LookupOrder(const platform::InterfaceLanguages& languages) {
    // The mask drops the sublanguage: 0x0407 becomes 0x0007. An id may appear twice, as when the
    // user's and the system's languages agree; the second try then fails like the first and
    // changes nothing.
    return {pe::neutralLanguage,
            languages.user,
            static_cast<std::uint16_t>(languages.user & pe::primaryLanguageMask),
            languages.system,
            static_cast<std::uint16_t>(languages.system & pe::primaryLanguageMask),
            pe::englishUs};
}

// Copies the bytes instead of casting the pointer, because a field in the image need not be
// aligned for T. Nothing is checked here: the caller must already know that sizeof(T) bytes lie at
// `offset`.
template <class T>
T ReadAt(std::span<const std::byte> bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// 34 gives 36, and 36 stays 36.
std::size_t AlignTo4(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A version block inside `bytes`: none when its head or its length does not fit.
struct Block {
    std::span<const std::byte> key;  // UTF-16 units, without the NUL
    std::span<const std::byte> value;
    std::span<const std::byte> children;
    // Without the padding before the next sibling, which ChildNamed adds when it steps on.
    std::size_t length;
};

// For the key "ProductVersion" (28 bytes) and a text value of 9 units, the key ends at 6 + 28 =
// 34, its NUL at 36, and the value runs from 36 to 36 + 18 = 54. The children would start at 56,
// but a block of length 54 clamps that to 54 and has none.
std::optional<Block> ReadBlock(std::span<const std::byte> bytes) {
    if (bytes.size() < pe::blockHead) {
        return std::nullopt;
    }
    const auto length = ReadAt<std::uint16_t>(bytes, 0);
    const auto valueLength = ReadAt<std::uint16_t>(bytes, 2);
    const auto type = ReadAt<std::uint16_t>(bytes, 4);
    if (length < pe::blockHead || length > bytes.size()) {
        return std::nullopt;
    }
    const std::span<const std::byte> block = bytes.first(length);
    std::size_t keyEnd = pe::blockHead;
    // Stops at the NUL or when no whole unit is left; the test after the loop tells the two apart.
    while (keyEnd + 2 <= length && ReadAt<std::uint16_t>(block, keyEnd) != 0) {
        keyEnd += 2;
    }
    if (keyEnd + 2 > length) {
        return std::nullopt;  // the key runs past the block
    }
    // The padding may reach past the block's end, so each start is clamped to the block. The part
    // is then empty, and subspan is not asked for a range outside it.
    const std::size_t valueStart = std::min(AlignTo4(keyEnd + 2), block.size());
    const std::size_t valueBytes =
        type == pe::textType ? std::size_t{valueLength} * 2 : valueLength;
    // A value length too large for the block cuts the value short rather than refusing the block.
    const std::size_t valueEnd = std::min(valueStart + valueBytes, block.size());
    const std::size_t childrenStart = std::min(AlignTo4(valueEnd), block.size());
    return Block{.key = block.subspan(pe::blockHead, keyEnd - pe::blockHead),
                 .value = block.subspan(valueStart, valueEnd - valueStart),
                 .children = block.subspan(childrenStart),
                 .length = length};
}

// Whether UTF-16 `key` is the ASCII `name`, ignoring case.
bool KeyIs(std::span<const std::byte> key, std::string_view name) {
    if (key.size() != name.size() * 2) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto unit = ReadAt<std::uint16_t>(key, i * 2);
        // The range is tested before the unit is narrowed to a char; otherwise 0x0141 would become
        // 0x41 and pass for 'A'.
        if (unit > 0x7F || AsciiLower(static_cast<char>(unit)) != AsciiLower(name[i])) {
            return false;
        }
    }
    return true;
}

// The first match in order wins. A child that cannot be read ends the search, since its length is
// the only way to the next one.
std::optional<Block> ChildNamed(const Block& parent, std::string_view name) {
    std::span<const std::byte> rest = parent.children;
    while (const std::optional<Block> child = ReadBlock(rest)) {
        if (KeyIs(child->key, name)) {
            return child;
        }
        // At least 8, because ReadBlock refuses a length under 6; so `rest` shrinks on each turn
        // and the loop ends.
        const std::size_t next = AlignTo4(child->length);
        if (next >= rest.size()) {
            break;
        }
        rest = rest.subspan(next);
    }
    return std::nullopt;
}

// The text of a value: its UTF-16 units up to the first NUL.
std::span<const std::byte> TextOf(std::span<const std::byte> value) {
    std::size_t end = 0;
    // A value without a NUL gives all its whole units; an odd last byte is left out.
    while (end + 2 <= value.size() && ReadAt<std::uint16_t>(value, end) != 0) {
        end += 2;
    }
    return value.first(end);
}

}  // namespace

// A name that fills all eight bytes has no NUL and is taken whole. The view points into this
// Section, so it must not outlive it.
std::string_view Executable::Section::Name() const {
    const auto nameEnd = std::find(name.begin(), name.end(), '\0');
    return {name.data(), static_cast<std::size_t>(nameEnd - name.begin())};
}

Executable::Executable(std::span<const std::byte> image) : image(image) {
    if (image.size() < pe::dosSize || ReadAt<std::uint16_t>(image, 0) != pe::dosMagic) {
        return;
    }
    // Widened to 64 bits so that the sums below cannot wrap.
    const std::uint64_t nt = ReadAt<std::uint32_t>(image, pe::ntOffsetField);
    // 24 + 112 = 136 bytes, exactly to the end of the directory count at 24 + 108 + 4. This one
    // check covers the fixed fields read below.
    if (!Inside(nt, pe::optionalHeader + pe::directories)) {
        headers = Headers::OutsideImage;
        return;
    }
    const std::span<const std::byte> ntHead = image.subspan(nt);
    if (ReadAt<std::uint32_t>(ntHead, 0) != pe::ntSignature ||
        ReadAt<std::uint16_t>(ntHead, pe::optionalHeader) != pe::optionalMagic64) {
        return;
    }
    const std::uint64_t optionalSize = ReadAt<std::uint16_t>(ntHead, pe::optionalSizeField);
    // The section table follows the optional header's declared size, which varies with the number
    // of directories.
    const std::uint64_t table = nt + pe::optionalHeader + optionalSize;
    // Stays set even if the table is then refused; SectionAt tests `headers` first, so the count
    // alone opens nothing.
    sectionCount = ReadAt<std::uint16_t>(ntHead, pe::sectionCountField);
    if (!Inside(table, sectionCount * pe::sectionSize)) {
        headers = Headers::OutsideImage;
        return;
    }
    sectionTable = static_cast<std::size_t>(table);
    // The resource directory's entry, when the optional header holds one.
    const std::size_t resourceEntry =
        pe::directories + pe::resourceDirectoryIndex * pe::directorySize;
    // Entry 2 starts at 112 + 2 * 8 = 128, so the optional header must be at least 136 bytes long.
    // The section table check has already placed the whole optional header inside the image.
    // Without the entry, resourceDirectory stays 0, which VersionString takes as no resource.
    if (ReadAt<std::uint32_t>(ntHead, pe::optionalHeader + pe::directoryCountField) >
            pe::resourceDirectoryIndex &&
        optionalSize >= resourceEntry + pe::directorySize) {
        resourceDirectory = ReadAt<std::uint32_t>(ntHead, pe::optionalHeader + resourceEntry);
    }
    headers = Headers::Read;
}

// Subtracts rather than adds, so that a huge offset or size cannot wrap around and pass. An empty
// range at the very end counts as inside.
bool Executable::Inside(std::uint64_t offset, std::uint64_t size) const {
    return offset <= image.size() && size <= image.size() - offset;
}

std::optional<Executable::Section> Executable::SectionAt(std::size_t index) const {
    if (headers != Headers::Read || index >= sectionCount) {
        return std::nullopt;
    }
    const std::span<const std::byte> entry =
        image.subspan(sectionTable + index * pe::sectionSize, pe::sectionSize);
    Section section{};
    std::memcpy(section.name.data(), entry.data(), section.name.size());
    const std::uint64_t virtualSize = ReadAt<std::uint32_t>(entry, pe::sectionVirtualSize);
    // A virtual size of zero falls back to the raw size.
    const std::uint64_t size =
        virtualSize != 0 ? virtualSize : ReadAt<std::uint32_t>(entry, pe::sectionRawSize);
    section.start = ReadAt<std::uint32_t>(entry, pe::sectionStart);
    // Exclusive, and clipped to the image: start 0x1000 and size 0x234 give 0x1234. A section that
    // starts past the image gets an end below its start, and SectionHolding then matches no offset
    // in it.
    section.end =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(section.start + size, image.size()));
    section.flags = ReadAt<std::uint32_t>(entry, pe::sectionFlags);
    return section;
}

std::optional<Executable::Section> Executable::SectionHolding(std::uint64_t offset,
                                                              std::uint64_t size) const {
    for (std::size_t index = 0; index < sectionCount; ++index) {
        const std::optional<Section> section = SectionAt(index);
        // The offset is compared with the end before the subtraction, which would otherwise wrap.
        if (section && offset >= section->start && offset <= section->end &&
            size <= section->end - offset) {
            return section;
        }
    }
    return std::nullopt;
}

bool Executable::HasSection(std::string_view name) const {
    for (std::size_t index = 0; index < sectionCount; ++index) {
        const std::optional<Section> section = SectionAt(index);
        if (section && section->Name() == name) {
            return true;
        }
    }
    return false;
}

// An empty result means either no such entry or a directory outside the image; `outside` tells
// which. It is set but not cleared here, so the caller starts it at false.
std::optional<std::uint32_t> Executable::ResourceEntry(std::uint32_t directory,
                                                       std::optional<std::uint32_t> id,
                                                       bool& outside) const {
    const std::uint64_t head = std::uint64_t{resourceDirectory} + directory;
    if (!Inside(head, pe::resourceDirectoryHead)) {
        outside = true;
        return std::nullopt;
    }
    const std::size_t named = ReadAt<std::uint16_t>(image, head + pe::namedEntryCount);
    const std::size_t count = named + ReadAt<std::uint16_t>(image, head + pe::idEntryCount);
    const std::uint64_t entries = head + pe::resourceDirectoryHead;
    if (!Inside(entries, count * pe::resourceEntrySize)) {
        outside = true;
        return std::nullopt;
    }
    // Named entries come first; an id is looked for among the others.
    for (std::size_t i = id ? named : 0; i < count; ++i) {
        const std::uint64_t entry = entries + i * pe::resourceEntrySize;
        if (!id || ReadAt<std::uint32_t>(image, entry) == *id) {
            return ReadAt<std::uint32_t>(image, entry + 4);
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> Executable::LanguageEntry(
    std::uint32_t directory, const platform::InterfaceLanguages& languages, bool& outside) const {
    // A directory outside the image would fail for each language alike, so the search stops there.
    for (const std::uint16_t language : LookupOrder(languages)) {
        const std::optional<std::uint32_t> target = ResourceEntry(directory, language, outside);
        if (target || outside) {
            return target;
        }
    }
    return ResourceEntry(directory, std::nullopt, outside);
}

Executable::StringValue Executable::VersionString(
    std::string_view stringFileInfo, std::string_view table, std::string_view key,
    const platform::InterfaceLanguages& languages) const {
    if (headers != Headers::Read || resourceDirectory == 0) {
        return {.found = VersionText::NoResource, .text = {}};
    }
    // The version resource's type, its name, then its language: two directories, then the data
    // entry.
    bool outside = false;
    std::uint32_t at = 0;
    constexpr int languageLevel = 2;
    for (int level = 0; level <= languageLevel; ++level) {
        const std::optional<std::uint32_t> target =
            level == 0   ? ResourceEntry(at, pe::versionType, outside)
            : level == 1 ? ResourceEntry(at, pe::versionName, outside)
                         : LanguageEntry(at, languages, outside);
        if (!target) {
            return {.found = outside ? VersionText::OutsideImage : VersionText::NoResource,
                    .text = {}};
        }
        const bool leaf = (*target & pe::resourceSubdirectory) == 0;
        // Levels 0 and 1 must lead to directories and level 2 to a data entry. This is tested
        // before the mask below clears the bit that tells them apart.
        if (leaf != (level == languageLevel)) {
            return {.found = VersionText::NoResource,
                    .text = {}};  // a leaf where a directory belongs
        }
        at = *target & ~pe::resourceSubdirectory;
    }
    const std::uint64_t data = std::uint64_t{resourceDirectory} + at;
    if (!Inside(data, pe::resourceDataSize)) {
        return {.found = VersionText::OutsideImage, .text = {}};
    }
    // Counts from the image's base, unlike the offsets within the tree, so resourceDirectory is
    // not added.
    const std::uint64_t resource = ReadAt<std::uint32_t>(image, data);
    const std::uint64_t size = ReadAt<std::uint32_t>(image, data + 4);
    if (!Inside(resource, size)) {
        return {.found = VersionText::OutsideImage, .text = {}};
    }

    // Each step runs only if the one before found its block, so a miss at any depth ends as
    // NotFound.
    const std::optional<Block> root = ReadBlock(image.subspan(resource, size));
    const std::optional<Block> strings = root ? ChildNamed(*root, stringFileInfo) : std::nullopt;
    const std::optional<Block> found = strings ? ChildNamed(*strings, table) : std::nullopt;
    const std::optional<Block> value = found ? ChildNamed(*found, key) : std::nullopt;
    if (!value) {
        return {.found = VersionText::NotFound, .text = {}};
    }
    return {.found = VersionText::Found, .text = TextOf(value->value)};
}

}  // namespace game_1_5_97
