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
#include <vector>

#include "host/game_1_5_97/choice.h"
#include "host/game_1_5_97/constants.h"
#include "host/game_choice.h"

namespace {

using game_1_5_97::ChooseExecutable;
using game_1_5_97::IsProductVersion;
using Mismatch = GameChoice::Mismatch;
using Kind = GameChoice::Kind;

constexpr std::uint32_t execute = 0x20000000;
constexpr std::uint32_t read = 0x40000000;
constexpr std::uint32_t write = 0x80000000;

std::vector<std::byte> Utf16(std::u16string_view text) {
    std::vector<std::byte> units(text.size() * 2);
    if (!units.empty()) {
        std::memcpy(units.data(), text.data(), units.size());
    }
    return units;
}

void Put(std::vector<std::byte>& bytes, std::size_t at, std::uint64_t value, std::size_t size) {
    if (bytes.size() < at + size) {
        bytes.resize(at + size);
    }
    for (std::size_t i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
    }
}

void Align4(std::vector<std::byte>& bytes) {
    bytes.resize((bytes.size() + 3) & ~std::size_t{3});
}

// A version block: wLength, wValueLength, wType, the key, the value, the children.
std::vector<std::byte> Block(std::u16string_view key, const std::vector<std::byte>& value,
                             bool text, const std::vector<std::vector<std::byte>>& children) {
    std::vector<std::byte> block(6);
    const std::vector<std::byte> keyUnits = Utf16(key);
    block.insert(block.end(), keyUnits.begin(), keyUnits.end());
    block.resize(block.size() + 2);
    Align4(block);
    block.insert(block.end(), value.begin(), value.end());
    for (const std::vector<std::byte>& child : children) {
        Align4(block);
        block.insert(block.end(), child.begin(), child.end());
    }
    Put(block, 0, block.size(), 2);
    Put(block, 2, text ? value.size() / 2 : value.size(), 2);
    Put(block, 4, text ? 1 : 0, 2);
    return block;
}

// What an executable built for one case holds; each case changes one thing of the game's.
struct Shape {
    std::u16string productVersion = u"1.5.97.0";
    std::uint64_t fixedVersion = 0x0001'0005'0061'0000;
    std::u16string stringFileInfo = u"StringFileInfo";
    std::u16string table = u"040904B0";
    std::u16string key = u"ProductVersion";
    bool versionResource = true;
    struct Section {
        std::string name;
        std::uint32_t start;
        std::uint32_t size;
        std::uint32_t flags;
    };
    std::vector<Section> sections = {
        {".text", 0x00100000, 0x01250000, execute | read},
        {".rdata", 0x01350000, 0x00AC0000, read},
        {".data", 0x01E10000, 0x010B6000, read | write},
    };
    std::uint32_t imageSize = 0x02EC6000;
    // Changes made to the built bytes: a directory pointed elsewhere, a cut image.
    std::function<void(std::vector<std::byte>&)> patch;
};

constexpr std::size_t ntHeaders = 0x40;
constexpr std::size_t optionalHeader = ntHeaders + 24;
constexpr std::size_t resourceEntry = optionalHeader + 112 + 2 * 8;
constexpr std::size_t sectionTable = optionalHeader + 240;
constexpr std::uint32_t resourceStart = 0x1000;
// Where the built tree puts the version resource's data entry, from the tree's root.
constexpr std::uint32_t dataEntry = 0x48;

std::vector<std::byte> VersionResource(const Shape& shape) {
    std::vector<std::byte> fixed(52);
    Put(fixed, 0, 0xFEEF04BD, 4);
    Put(fixed, 8, shape.fixedVersion >> 32, 4);
    Put(fixed, 12, shape.fixedVersion & 0xFFFFFFFF, 4);
    Put(fixed, 16, shape.fixedVersion >> 32, 4);
    Put(fixed, 20, shape.fixedVersion & 0xFFFFFFFF, 4);
    std::vector<std::byte> text = Utf16(shape.productVersion);
    text.resize(text.size() + 2);
    const auto string = Block(shape.key, text, true, {});
    const auto other = Block(u"FileDescription", Utf16(u"x\0"), true, {});
    const auto strings = Block(shape.table, {}, true, {other, string});
    const auto info = Block(shape.stringFileInfo, {}, true, {strings});
    return Block(u"VS_VERSION_INFO", fixed, false, {info});
}

std::vector<std::byte> Build(const Shape& shape) {
    std::vector<std::byte> image(shape.imageSize);
    Put(image, 0, 0x5A4D, 2);
    Put(image, 0x3C, ntHeaders, 4);
    Put(image, ntHeaders, 0x00004550, 4);
    Put(image, ntHeaders + 4, 0x8664, 2);
    std::vector<Shape::Section> sections = shape.sections;
    sections.insert(sections.begin(), {".rsrc", resourceStart, 0x1000, read});
    Put(image, ntHeaders + 6, sections.size(), 2);
    Put(image, ntHeaders + 20, 240, 2);
    Put(image, optionalHeader, 0x20B, 2);
    Put(image, optionalHeader + 56, shape.imageSize, 4);
    Put(image, optionalHeader + 108, 16, 4);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::size_t at = sectionTable + i * 40;
        std::memcpy(image.data() + at, sections[i].name.data(), sections[i].name.size());
        Put(image, at + 8, sections[i].size, 4);
        Put(image, at + 12, sections[i].start, 4);
        Put(image, at + 36, sections[i].flags, 4);
    }
    if (shape.versionResource) {
        Put(image, resourceEntry, resourceStart, 4);
        // The tree: type 16 -> name 1 -> language 0x0409 -> the data entry, then the data.
        const std::uint32_t directories[][2] = {
            {16, 0x80000018}, {1, 0x80000030}, {0x409, dataEntry}};
        for (std::size_t level = 0; level < 3; ++level) {
            const std::size_t at = resourceStart + level * 0x18;
            Put(image, at + 14, 1, 2);
            Put(image, at + 16, directories[level][0], 4);
            Put(image, at + 20, directories[level][1], 4);
        }
        const std::vector<std::byte> data = VersionResource(shape);
        const std::uint32_t dataStart = resourceStart + 0x60;
        Put(image, resourceStart + dataEntry, dataStart, 4);
        Put(image, resourceStart + dataEntry + 4, data.size(), 4);
        std::memcpy(image.data() + dataStart, data.data(), data.size());
    }
    if (shape.patch) {
        shape.patch(image);
    }
    return image;
}

GameChoice Choose(const Shape& shape) {
    const std::vector<std::byte> image = Build(shape);
    return ChooseExecutable(image);
}

struct ChoiceCase {
    const char* name;
    std::function<void(Shape&)> change;
    Mismatch mismatch;
    Kind kind = Kind::Normal;
    std::string_view versionText = "1.5.97.0";
    std::uint32_t offset = 0;
    std::string_view sectionName = "";
};

Shape::Section& SectionNamed(Shape& shape, std::string_view name) {
    for (Shape::Section& section : shape.sections) {
        if (section.name == name) {
            return section;
        }
    }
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
    {"no ProductVersion text", [](Shape& shape) { shape.key = u"FileVersion"; },
     Mismatch::NoProductVersion, Kind::Normal, ""},
    {"no version resource", [](Shape& shape) { shape.versionResource = false; },
     Mismatch::NoVersionResource, Kind::Normal, ""},
    {"the Store build",
     [](Shape& shape) {
         shape.sections.push_back({".xbld", 0x02EC6000, 0x1000, read});
     },
     Mismatch::Kind, Kind::Store, "1.5.97.0", 0, ".xbld"},
    {"a packed executable",
     [](Shape& shape) {
         shape.sections.insert(shape.sections.begin(), {"UPX0", 0x2000, 0x1000, read});
     },
     Mismatch::Kind, Kind::Packed, "1.5.97.0", 0, "UPX0"},
    {"the Steam executable",
     [](Shape& shape) {
         shape.sections.push_back({".bind", 0x02EC6000, 0x1000, read});
     },
     Mismatch::None, Kind::Steam, "1.5.97.0", 0, ".bind"},
    {"a section named like .bind, but longer",
     [](Shape& shape) {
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
             Put(image, resourceStart + dataEntry, image.size() - 0x10, 4);
         };
     },
     Mismatch::VersionOutsideImage, Kind::Normal, ""},
    {"a directory whose entries run past the image",
     [](Shape& shape) {
         shape.patch = [](std::vector<std::byte>& image) {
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
             const auto found = std::search(
                 image.begin(), image.end(), reinterpret_cast<const std::byte*>(key.data()),
                 reinterpret_cast<const std::byte*>(key.data() + key.size()));
             Put(image, static_cast<std::size_t>(found - image.begin()) - 6, 0x4000, 2);
         };
     },
     Mismatch::NoProductVersion, Kind::Normal, ""},
    {"headers cut short",
     [](Shape& shape) {
         shape.patch = [](std::vector<std::byte>& image) { image.resize(sectionTable + 40); };
     },
     Mismatch::HeadersOutsideImage, Kind::Normal, ""},
    {"headers past the image",
     [](Shape& shape) {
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
    EXPECT_EQ(ChooseExecutable({}).mismatch, Mismatch::NotAnExecutable);
}

TEST(ExecutableChoice, TheVersionTextIsShownPrintableAndCut) {
    Shape shape;
    shape.productVersion = u"1.6.640.0 \u00e9" + std::u16string(80, u'x');
    const GameChoice choice = Choose(shape);
    EXPECT_EQ(choice.mismatch, Mismatch::ProductVersion);
    const std::string shown(choice.versionText);
    EXPECT_EQ(shown.size(), GameChoice::textSize - 1);
    EXPECT_TRUE(shown.starts_with("1.6.640.0 ?xx")) << shown;
    EXPECT_TRUE(shown.ends_with("x...")) << shown;
}

// As the loader's sscanf("%d.%d.%d.%d") reads the text, then its check of each part and of the
// packed value.
TEST(ProductVersionText, ReadsAsTheLoaderReadsIt) {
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
        {u"", false},
        {u"\u0661.5.97.0", false},  // only ASCII digits are digits
    };
    for (const auto& test : cases) {
        const std::vector<std::byte> text = Utf16(test.text);
        EXPECT_EQ(IsProductVersion(text), test.accepted)
            << std::string(test.text.begin(), test.text.end());
    }
}

}  // namespace
