// The choice of the binding on executables built here in memory, as the host's loader would
// decide on them: the ProductVersion text as it parses it, the sections that tell the build, the
// section each offset lies in, and headers or resources that point outside the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/game_1_5_97/choice.h"
#include "host/game_1_5_97/constants.h"
#include "host/game_choice.h"
#include "host/platform.h"

namespace {

using game_1_5_97::ChooseExecutable;
using game_1_5_97::IsProductVersion;
using Mismatch = GameChoice::Mismatch;
using Kind = GameChoice::Kind;

// The memory bits of a section header's Characteristics field. Build writes them as they stand,
// and the cases on code and data take one away to see the offset checks answer.
constexpr std::uint32_t execute = 0x20000000;
constexpr std::uint32_t read = 0x40000000;
constexpr std::uint32_t write = 0x80000000;

// Language ids.
constexpr std::uint16_t neutral = 0x0000;
constexpr std::uint16_t german = 0x0007;  // the primary language alone
// A language id holds the primary language in its low ten bits and the sublanguage above them:
// 0x0407 and 0x0807 are sublanguages 1 and 2 of primary language 7.
constexpr std::uint16_t germanGermany = 0x0407;
constexpr std::uint16_t germanSwitzerland = 0x0807;
constexpr std::uint16_t englishUs = 0x0409;
constexpr std::uint16_t french = 0x040C;
constexpr std::uint16_t japanese = 0x0411;

// The bytes of the text in the machine's own order, little-endian on x64, with no terminator: a
// caller that needs one appends two zero bytes itself.
std::vector<std::byte> Utf16(std::u16string_view text) {
    std::vector<std::byte> units(text.size() * 2);
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (!units.empty()) {
        std::memcpy(units.data(), text.data(), units.size());
    }
    return units;
}

// Writes the low `size` bytes of the value, lowest first: 0x5A4D in two bytes becomes 4D 5A.
// Higher bytes are dropped. A buffer that is too short grows, with zeros in any gap, so a field
// can be written before the ones in front of it.
void Put(std::vector<std::byte>& bytes, std::size_t at, std::uint64_t value, std::size_t size) {
    if (bytes.size() < at + size) {
        bytes.resize(at + size);
    }
    for (std::size_t i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
    }
}

// Pads with zeros to the next multiple of four, counted from the start of the buffer: 6 bytes
// become 8, and 8 stay 8. Block copies children to such offsets, so the padding inside a child
// stays right once it is nested.
void Align4(std::vector<std::byte>& bytes) {
    bytes.resize((bytes.size() + 3) & ~std::size_t{3});
}

// A version block: wLength, wValueLength, wType, the key, the value, the children.
std::vector<std::byte> Block(std::u16string_view key, const std::vector<std::byte>& value,
                             bool text, const std::vector<std::vector<std::byte>>& children) {
    // Room for the three 16-bit header fields. They are filled in last, since the length is known
    // only when the children are in.
    std::vector<std::byte> block(6);
    const std::vector<std::byte> keyUnits = Utf16(key);
    block.insert(block.end(), keyUnits.begin(), keyUnits.end());
    // The key's terminating zero, which must come before the padding: the value starts at the
    // first multiple of four after it.
    block.resize(block.size() + 2);
    Align4(block);
    block.insert(block.end(), value.begin(), value.end());
    for (const std::vector<std::byte>& child : children) {
        // Padding goes in front of a child, so it counts in this block's length but not in the
        // length of the child before it. Nothing is padded after the last child, and the block
        // ends where that child does.
        Align4(block);
        block.insert(block.end(), child.begin(), child.end());
    }
    // The length covers header, key, padding, value and children. It has two bytes, so a block
    // must stay below 64 KiB.
    Put(block, 0, block.size(), 2);
    Put(block, 2, text ? value.size() / 2 : value.size(), 2);
    Put(block, 4, text ? 1 : 0, 2);
    return block;
}

// What an executable built for one case holds, and the system it runs on; each case changes one
// thing of the game's.
struct Shape {
    std::u16string productVersion = u"1.5.97.0";
    // Four 16-bit parts, highest first: 1, 5, 0x61 = 97 and 0. It is kept apart from the text
    // above so that a case can let the two disagree.
    std::uint64_t fixedVersion = 0x0001'0005'0061'0000;
    // When false, the root block has a value of length zero and its children follow directly.
    bool fixedBlock = true;
    std::u16string stringFileInfo = u"StringFileInfo";
    // The key of a string table is eight hexadecimal digits: the language id, here 0409, then the
    // code page, here 04B0, which is 1200 for Unicode.
    std::u16string table = u"040904B0";
    // String tables before it in the same resource, each with the ProductVersion 1.6.640.0.
    std::vector<std::u16string> tablesBefore;
    std::u16string key = u"ProductVersion";
    // When false, the resource entry of the data directory stays zero. The .rsrc section is still
    // listed, but nothing is written in it.
    bool versionResource = true;
    std::uint16_t language = englishUs;
    // The version resource in other languages beside it: its language, its string table's key
    // and its ProductVersion text.
    struct OtherLanguage {
        std::uint16_t language;
        std::u16string table;
        std::u16string productVersion;
    };
    std::vector<OtherLanguage> otherLanguages;
    platform::InterfaceLanguages system = {.user = englishUs, .system = englishUs};
    struct Section {
        // At most eight bytes: Build copies the name into the header's eight-byte field without a
        // check, and a longer one would reach into the size field behind it.
        std::string name;
        std::uint32_t start;
        std::uint32_t size;
        std::uint32_t flags;
    };
    // Build puts .rsrc in front of these. They adjoin: .text ends at 0x01350000 where .rdata
    // starts, .rdata at 0x01E10000 where .data starts, and .data at 0x02EC6000, the image size.
    // Shortening one therefore leaves a gap that belongs to no section.
    std::vector<Section> sections = {
        {".text", 0x00100000, 0x01250000, execute | read},
        {".rdata", 0x01350000, 0x00AC0000, read},
        {".data", 0x01E10000, 0x010B6000, read | write},
    };
    // Both the number of bytes built and the SizeOfImage the header declares. A patch that resizes
    // the bytes leaves the declared size behind.
    std::uint32_t imageSize = 0x02EC6000;
    // Changes made to the built bytes: a directory pointed elsewhere, a cut image.
    std::function<void(std::vector<std::byte>&)> patch;
};

// Directly after the 64-byte DOS header, whose last field, at 0x3C, points here.
constexpr std::size_t ntHeaders = 0x40;
// Past the four-byte signature and the 20-byte file header.
constexpr std::size_t optionalHeader = ntHeaders + 24;
// The data directories start at byte 112 of a 64-bit optional header, eight bytes each, and
// resources are entry 2.
constexpr std::size_t resourceEntry = optionalHeader + 112 + 2 * 8;
// The optional header is 112 bytes and sixteen directories of eight, 240 in all. Build declares
// the same size in the file header, and the two must agree for the section table to be found.
constexpr std::size_t sectionTable = optionalHeader + 240;
constexpr std::uint32_t resourceStart = 0x1000;
// Where the built tree puts the languages' directory (room for four), the data entry of the
// first language, and the data, from the tree's root.
constexpr std::uint32_t languageDirectory = 0x30;
// The languages' directory takes a 16-byte header and four entries of eight, 0x30 bytes from 0x30.
// A fifth language would overwrite the first data entry.
constexpr std::uint32_t dataEntry = 0x60;
constexpr std::uint32_t dataEntrySize = 0x10;
// Four data entries end at 0xA0, so the data starts clear of them.
constexpr std::uint32_t firstData = 0x100;

// The resource of one language. The table's key and the version text are parameters because they
// differ between languages; the fixed block, the other keys and the tables before are the shape's
// and the same in each.
std::vector<std::byte> VersionResource(const Shape& shape, std::u16string_view table,
                                       std::u16string_view productVersion) {
    std::vector<std::byte> fixed;
    if (shape.fixedBlock) {
        Put(fixed, 0, 0xFEEF04BD, 4);
        // The file version at 8 and 12 and the product version at 16 and 20 get the same number,
        // each as its high half and then its low half: 0x00010005, then 0x00610000. The fields not
        // written stay zero up to the structure's 52 bytes.
        Put(fixed, 8, shape.fixedVersion >> 32, 4);
        Put(fixed, 12, shape.fixedVersion & 0xFFFFFFFF, 4);
        Put(fixed, 16, shape.fixedVersion >> 32, 4);
        Put(fixed, 20, shape.fixedVersion & 0xFFFFFFFF, 4);
        fixed.resize(52);
    }
    std::vector<std::byte> text = Utf16(productVersion);
    text.resize(text.size() + 2);
    const auto string = Block(shape.key, text, true, {});
    const auto other = Block(u"FileDescription", Utf16(u"x\0"), true, {});
    std::vector<std::vector<std::byte>> tables;
    for (const std::u16string& before : shape.tablesBefore) {
        tables.push_back(
            Block(before, {}, true, {Block(shape.key, Utf16(u"1.6.640.0\0"), true, {})}));
    }
    // The table under test follows the earlier ones, so a search that stops at the first table
    // finds the wrong text. The version string is last within it, which the case of the overlong
    // string entry relies on.
    tables.push_back(Block(table, {}, true, {other, string}));
    const auto info = Block(shape.stringFileInfo, {}, true, tables);
    return Block(u"VS_VERSION_INFO", fixed, false, {info});
}

// Lays the executable out as it is in memory, so that an offset in the vector is an address
// relative to the image base, and no file offsets are filled in. Headers and tree are written
// first and the shape's patch last.
std::vector<std::byte> Build(const Shape& shape) {
    // Zeros, which the code below counts on for the fields it does not write. This is about 47 MiB
    // for each case.
    std::vector<std::byte> image(shape.imageSize);
    Put(image, 0, 0x5A4D, 2);
    Put(image, 0x3C, ntHeaders, 4);
    Put(image, ntHeaders, 0x00004550, 4);
    Put(image, ntHeaders + 4, 0x8664, 2);
    std::vector<Shape::Section> sections = shape.sections;
    // In a copy, since the shape is const. It takes 0x1000 to 0x2000, where the tree is built.
    sections.insert(sections.begin(), {".rsrc", resourceStart, 0x1000, read});
    Put(image, ntHeaders + 6, sections.size(), 2);
    Put(image, ntHeaders + 20, 240, 2);
    Put(image, optionalHeader, 0x20B, 2);
    Put(image, optionalHeader + 56, shape.imageSize, 4);
    Put(image, optionalHeader + 108, 16, 4);
    // Section headers are 40 bytes: the name at 0, the size in memory at 8, the start at 12 and
    // the flags at 36. A name shorter than eight bytes ends in the zeros already there.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::size_t at = sectionTable + i * 40;
        std::memcpy(image.data() + at, sections[i].name.data(), sections[i].name.size());
        Put(image, at + 8, sections[i].size, 4);
        Put(image, at + 12, sections[i].start, 4);
        Put(image, at + 36, sections[i].flags, 4);
    }
    if (shape.versionResource) {
        // Only the directory's address is written; its size stays zero.
        Put(image, resourceEntry, resourceStart, 4);
        // The tree: type 16 -> name 1 -> each language, by its id as a resource compiler sorts
        // them -> its data entry, then the data.
        for (const auto& [level, id, target] :
             {std::tuple{0, 16, 0x80000018}, std::tuple{1, 1, 0x80000000 | languageDirectory}}) {
            // A directory with one entry is 16 + 8 = 0x18 bytes, so the second level starts at
            // 0x18 and the languages' directory at 0x30, as the targets say. The top bit of a
            // target marks a further directory, not a data entry.
            const std::size_t at = resourceStart + level * 0x18;
            Put(image, at + 14, 1, 2);
            Put(image, at + 16, id, 4);
            Put(image, at + 20, target, 4);
        }
        std::vector<Shape::OtherLanguage> languages = shape.otherLanguages;
        languages.push_back({shape.language, shape.table, shape.productVersion});
        // The order decides which language is first when none of the wanted ones is there: 0x0407
        // comes before 0x040C although the shape's own language was added last.
        std::stable_sort(languages.begin(), languages.end(),
                         [](const auto& a, const auto& b) { return a.language < b.language; });
        Put(image, resourceStart + languageDirectory + 14, languages.size(), 2);
        std::uint32_t dataStart = resourceStart + firstData;
        for (std::size_t i = 0; i < languages.size(); ++i) {
            // The second language's entry is at 0x60 + 0x10 = 0x70, an offset from the tree's
            // root. The data's own address, written into that entry below, is relative to the
            // image instead.
            const std::uint32_t entry = dataEntry + static_cast<std::uint32_t>(i) * dataEntrySize;
            Put(image, resourceStart + languageDirectory + 16 + i * 8, languages[i].language, 4);
            Put(image, resourceStart + languageDirectory + 20 + i * 8, entry, 4);
            const std::vector<std::byte> data =
                VersionResource(shape, languages[i].table, languages[i].productVersion);
            Put(image, resourceStart + entry, dataStart, 4);
            Put(image, resourceStart + entry + 4, data.size(), 4);
            // Unlike Put, this does not grow the image: the data must fit in the size the shape
            // gives.
            std::memcpy(image.data() + dataStart, data.data(), data.size());
            // Rounds up to the next multiple of 16: data of 0x123 bytes at 0x1100 ends at 0x1223,
            // and the next starts at 0x1230.
            dataStart = (dataStart + static_cast<std::uint32_t>(data.size()) + 15) & ~15u;
        }
    }
    // Last, so that a patch finds the finished bytes and nothing written later undoes its change.
    if (shape.patch) {
        shape.patch(image);
    }
    return image;
}

// The image is gone when this returns, so the choice must hold its texts itself for the tests to
// read them.
GameChoice Choose(const Shape& shape) {
    const std::vector<std::byte> image = Build(shape);
    return ChooseExecutable(image, shape.system);
}

// One change to the game's shape and the whole answer expected. The defaults are what the
// unchanged game gives, apart from the mismatch, which each case states.
struct ChoiceCase {
    const char* name;
    std::function<void(Shape&)> change;
    Mismatch mismatch;
    Kind kind = Kind::Normal;
    std::string_view versionText = "1.5.97.0";
    std::uint32_t offset = 0;
    std::string_view sectionName = "";
};

// The reference points into the shape's vector and is good only until a section is added or
// removed.
Shape::Section& SectionNamed(Shape& shape, std::string_view name) {
    for (Shape::Section& section : shape.sections) {
        if (section.name == name) {
            return section;
        }
    }
    // A misspelt name fails the test here, where a silent miss would leave the game unchanged.
    throw std::logic_error("no such section");
}

const ChoiceCase choiceCases[] = {
    {"the game", [](Shape&) {}, Mismatch::None},
    {"another runtime's text beside this one's fixed numbers",
     [](Shape& shape) { shape.productVersion = u"1.6.640.0"; }, Mismatch::ProductVersion,
     Kind::Normal, "1.6.640.0"},
    {"this runtime's text beside another's fixed numbers",
     [](Shape& shape) { shape.fixedVersion = 0x0001'0006'0280'0000; }, Mismatch::None},
    {"keys in lower case, as VerQueryValue matches them",
     [](Shape& shape) {
         shape.table = u"040904b0";
         shape.key = u"productversion";
         shape.stringFileInfo = u"stringfileinfo";
     },
     Mismatch::None},
    {"text after the fourth number", [](Shape& shape) { shape.productVersion = u"1.5.97.0 beta"; },
     Mismatch::None, Kind::Normal, "1.5.97.0 beta"},
    {"another language's string table", [](Shape& shape) { shape.table = u"040704B0"; },
     Mismatch::NoProductVersion, Kind::Normal, ""},
    {"040904B0 after the string tables of other languages",
     [](Shape& shape) {
         shape.tablesBefore = {u"040704B0", u"040C04B0"};
     },
     Mismatch::None},
    {"no ProductVersion text", [](Shape& shape) { shape.key = u"FileVersion"; },
     Mismatch::NoProductVersion, Kind::Normal, ""},
    {"no version resource", [](Shape& shape) { shape.versionResource = false; },
     Mismatch::NoVersionResource, Kind::Normal, ""},
    // The loader asks VerQueryValue for the fixed block ("\\"), which answers an empty one
    // where there is none: it runs such an executable.
    {"no fixed version block", [](Shape& shape) { shape.fixedBlock = false; }, Mismatch::None},
    // The resource in several languages: the one Windows gives on the system, from which the
    // loader then asks for 040904B0.
    {"another language before English, on an English system",
     [](Shape& shape) {
         // German, 0x0407, sorts before English, 0x0409, and has no 040904B0 table. Taking the
         // first language would give NoProductVersion, so None proves that English was picked.
         shape.otherLanguages = {{germanGermany, u"040704B0", u"1.5.97.0"}};
     },
     Mismatch::None},
    {"another language before English, on a system of that language",
     [](Shape& shape) {
         shape.otherLanguages = {{germanGermany, u"040704B0", u"1.5.97.0"}};
         shape.system = {.user = germanGermany, .system = germanGermany};
     },
     Mismatch::NoProductVersion, Kind::Normal, ""},
    {"the user's language before the system's",
     [](Shape& shape) {
         // From here on the other languages have a 040904B0 table too, with another version: the
         // text in the answer tells which resource was read.
         shape.otherLanguages = {{germanGermany, u"040904B0", u"1.6.640.0"}};
         shape.system = {.user = germanGermany, .system = englishUs};
     },
     Mismatch::ProductVersion, Kind::Normal, "1.6.640.0"},
    {"the system's language, the user's missing",
     [](Shape& shape) {
         shape.otherLanguages = {{germanGermany, u"040904B0", u"1.6.640.0"}};
         shape.system = {.user = japanese, .system = germanGermany};
     },
     Mismatch::ProductVersion, Kind::Normal, "1.6.640.0"},
    {"the user's primary language alone",
     [](Shape& shape) {
         shape.otherLanguages = {{german, u"040904B0", u"1.6.640.0"}};
         // Swiss German itself is not in the resource. Its primary language is 0x0807 & 0x3FF =
         // 0x0007, the id that is there.
         shape.system = {.user = germanSwitzerland, .system = englishUs};
     },
     Mismatch::ProductVersion, Kind::Normal, "1.6.640.0"},
    {"the neutral language before the system's",
     [](Shape& shape) {
         // The system stays English and the English resource is there with the right version, yet
         // the neutral one is the one read.
         shape.otherLanguages = {{neutral, u"040904B0", u"1.6.640.0"}};
     },
     Mismatch::ProductVersion, Kind::Normal, "1.6.640.0"},
    {"English where the system's languages are missing",
     [](Shape& shape) {
         // English sorts between these two, so neither the first nor the last language gives the
         // right answer.
         shape.otherLanguages = {{germanGermany, u"040904B0", u"1.6.640.0"},
                                 {french, u"040904B0", u"1.6.640.0"}};
         shape.system = {.user = japanese, .system = japanese};
     },
     Mismatch::None},
    {"the first language where English is missing too",
     [](Shape& shape) {
         shape.language = french;
         shape.otherLanguages = {{germanGermany, u"040904B0", u"1.6.640.0"}};
         shape.system = {.user = japanese, .system = japanese};
     },
     Mismatch::ProductVersion, Kind::Normal, "1.6.640.0"},
    {"the Store build",
     [](Shape& shape) {
         shape.sections.push_back({".xbld", 0x02EC6000, 0x1000, read});
     },
     Mismatch::Kind, Kind::Store, "1.5.97.0", 0, ".xbld"},
    {"a packed executable",
     [](Shape& shape) {
         // Between .rsrc, which ends at 0x2000, and .text, so it overlaps neither.
         shape.sections.insert(shape.sections.begin(), {"UPX0", 0x2000, 0x1000, read});
     },
     Mismatch::Kind, Kind::Packed, "1.5.97.0", 0, "UPX0"},
    {"the Steam executable",
     [](Shape& shape) {
         shape.sections.push_back({".bind", 0x02EC6000, 0x1000, read});
     },
     Mismatch::None, Kind::Steam, "1.5.97.0", 0, ".bind"},
    {"the Steam executable with a Store section, asked after .bind",
     [](Shape& shape) {
         // Listed before .bind, so the answer must depend on which name is asked for first, not on
         // the order of the table.
         shape.sections.push_back({".xbld", 0x02EC6000, 0x1000, read});
         shape.sections.push_back({".bind", 0x02EC7000, 0x1000, read});
     },
     Mismatch::None, Kind::Steam, "1.5.97.0", 0, ".bind"},
    {"a section named like .bind, but longer",
     [](Shape& shape) {
         // The first five letters match: comparing only those would make this the Steam
         // executable.
         shape.sections.push_back({".bindx", 0x02EC6000, 0x1000, read});
     },
     Mismatch::None},
    {"code without the execute flag",
     [](Shape& shape) { SectionNamed(shape, ".text").flags = read | write; }, Mismatch::CodeOffset,
     Kind::Normal, "1.5.97.0", 0x00C28BF0, ".text"},
    {"code that ends before the native functions",
     [](Shape& shape) { SectionNamed(shape, ".text").size = 0x01200000 - 0x00100000; },
     Mismatch::CodeOffset, Kind::Normal, "1.5.97.0", 0x01250C80, ""},
    {"data without the write flag", [](Shape& shape) { SectionNamed(shape, ".data").flags = read; },
     Mismatch::DataOffset, Kind::Normal, "1.5.97.0", 0x01EBD280, ".data"},
    {"data that ends inside the last pointer",
     [](Shape& shape) { SectionNamed(shape, ".data").size = 0x02EC5BDC - 0x01E10000; },
     Mismatch::DataOffset, Kind::Normal, "1.5.97.0", 0x02EC5BD8, ""},
    {"a section past the end of the image", [](Shape& shape) { shape.imageSize = 0x02EC5BDC; },
     Mismatch::DataOffset, Kind::Normal, "1.5.97.0", 0x02EC5BD8, ""},
    {"the resource directory outside the image",
     [](Shape& shape) {
         shape.patch = [](std::vector<std::byte>& image) {
             Put(image, resourceEntry, image.size() + 0x1000, 4);
         };
     },
     Mismatch::VersionOutsideImage, Kind::Normal, ""},
    {"the version data outside the image",
     [](Shape& shape) {
         shape.patch = [](std::vector<std::byte>& image) {
             // The data starts inside the image, 16 bytes before its end, and only its size
             // carries it past.
             Put(image, resourceStart + dataEntry, image.size() - 0x10, 4);
         };
     },
     Mismatch::VersionOutsideImage, Kind::Normal, ""},
    {"a directory whose entries run past the image",
     [](Shape& shape) {
         shape.patch = [](std::vector<std::byte>& image) {
             // The directory's 16-byte header just fits at the end of the image, so its count can
             // be read, but the first of its 65535 entries would already lie outside.
             Put(image, resourceEntry, image.size() - 0x10, 4);
             Put(image, image.size() - 0x10 + 14, 0xFFFF, 2);
         };
     },
     Mismatch::VersionOutsideImage, Kind::Normal, ""},
    {"a string entry running past its table",
     [](Shape& shape) {
         shape.patch = [](std::vector<std::byte>& image) {
             // The ProductVersion block is the table's last: its length now runs past the end.
             const std::u16string_view key = u"ProductVersion";
             // The first match is the block wanted, as this shape has one table and one language.
             // The key follows the six header bytes, so the block's length is six bytes before it.
             const auto found = std::search(
                 image.begin(), image.end(), reinterpret_cast<const std::byte*>(key.data()),
                 reinterpret_cast<const std::byte*>(key.data() + key.size()));
             // 0x4000 bytes from here is past the table but still inside the image, which is why
             // the answer is a missing text and not data outside the image.
             Put(image, static_cast<std::size_t>(found - image.begin()) - 6, 0x4000, 2);
         };
     },
     Mismatch::NoProductVersion, Kind::Normal, ""},
    {"headers cut short",
     [](Shape& shape) {
         // Keeps 368 bytes: the headers and the first section header, while the count still says
         // four.
         shape.patch = [](std::vector<std::byte>& image) { image.resize(sectionTable + 40); };
     },
     Mismatch::HeadersOutsideImage, Kind::Normal, ""},
    {"headers past the image",
     [](Shape& shape) {
         // An offset this high wraps if added up in 32 bits: 0xFFFFFFF0 + 24 gives 8, which would
         // seem to be inside the image.
         shape.patch = [](std::vector<std::byte>& image) { Put(image, 0x3C, 0xFFFFFFF0, 4); };
     },
     Mismatch::HeadersOutsideImage, Kind::Normal, ""},
    {"no executable",
     [](Shape& shape) {
         shape.patch = [](std::vector<std::byte>& image) { Put(image, 0, 0x7F454C46, 4); };
     },
     Mismatch::NotAnExecutable, Kind::Normal, ""},
};

TEST(ExecutableChoice, EachShapeIsChosenOrNamesWhatDoesNotMatch) {
    for (const ChoiceCase& test : choiceCases) {
        SCOPED_TRACE(test.name);
        // A fresh game for each case, so that no change carries over to the next.
        Shape shape;
        test.change(shape);
        const GameChoice choice = Choose(shape);
        EXPECT_EQ(choice.mismatch, test.mismatch);
        EXPECT_EQ(choice.kind, test.kind);
        EXPECT_EQ(std::string_view(choice.versionText), test.versionText);
        EXPECT_EQ(choice.offset, test.offset);
        EXPECT_EQ(std::string_view(choice.sectionName), test.sectionName);
    }
}

TEST(ExecutableChoice, NothingAtAllIsNoExecutable) {
    // There are not even two bytes for the signature, so the size has to be checked before the
    // first read.
    EXPECT_EQ(ChooseExecutable({}, {}).mismatch, Mismatch::NotAnExecutable);
}

TEST(ExecutableChoice, TheVersionTextIsShownPrintableAndCut) {
    Shape shape;
    // 91 characters, enough to be cut. The accented letter is one UTF-16 unit and must come out as
    // one question mark.
    shape.productVersion = u"1.6.640.0 \u00e9" + std::u16string(80, u'x');
    const GameChoice choice = Choose(shape);
    EXPECT_EQ(choice.mismatch, Mismatch::ProductVersion);
    const std::string shown(choice.versionText);
    // The array's last byte is the terminator; the three dots count within the rest and are not
    // added to it.
    EXPECT_EQ(shown.size(), GameChoice::textSize - 1);
    EXPECT_TRUE(shown.starts_with("1.6.640.0 ?xx")) << shown;
    EXPECT_TRUE(shown.ends_with("x...")) << shown;
}

// As the loader's sscanf("%d.%d.%d.%d") reads the text, then its check of each part and of the
// packed value.
TEST(ProductVersionText, ReadsAsTheLoaderReadsIt) {
    // For the negative first parts below, -65535 is 0xFFFF0001: shifted up by 48 bits only its low
    // 0001 remains, so it passes as 1. As a second part, -65531 leaves 5 in place but turns the
    // first part into 0xFFFF. -4294901759 would wrap to 0x00010001 and pass, so it has to fail by
    // its range.
    const struct {
        std::u16string_view text;
        bool accepted;
    } cases[] = {
        {u"1.5.97.0", true},
        {u"1.5.97.0 beta", true},
        {u"1.5.97.0.7", true},
        {u"01.05.097.00", true},
        {u" 1. 5.+97.\t0", true},  // %d skips white space and takes a sign
        {u"1.5.97.-0", true},
        {u"1.5.97", false},
        {u"1.5.97.", false},
        {u"1.5.97 .0", false},  // '.' is matched as it stands
        {u"1,5,97,0", false},
        {u"1.5.97.1", false},
        {u"1.5.96.0", false},
        {u"1.6.640.0", false},
        {u"1.5.65633.0", false},  // above 0xFFFF, though its low 16 bits are 97
        {u"1.5.97.99999999999999999999", false},
        {u"-1.5.97.0", false},
        // Each part packs as an int widened with its sign: a negative part spreads ones into
        // the parts above it, and only the first part's are shifted out.
        {u"-65535.5.97.0", true},
        {u"-131071.5.97.0", true},
        {u"1.-65531.97.0", false},
        {u"1.5.97.-1", false},
        {u"-4294901759.5.97.0", false},  // below what an int holds
        {u"", false},
        {u"\u0661.5.97.0", false},  // only ASCII digits are digits
    };
    for (const auto& test : cases) {
        // No terminator follows the text, so the parser has to stop at the size it is given.
        const std::vector<std::byte> text = Utf16(test.text);
        EXPECT_EQ(IsProductVersion(text), test.accepted)
            << std::string(test.text.begin(), test.text.end());
    }
}

}  // namespace
