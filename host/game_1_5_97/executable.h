// A Windows x64 executable as it lies in memory, read without trusting it: its section table
// and the ProductVersion text of its version resource, in the language Windows would pick.
// Every header, directory and resource is read only where it lies inside the image, so that a
// malformed one gives no answer, never a fault.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/platform.h"

namespace game_1_5_97 {

class Executable {
public:
    // The PE format's section flags (winnt.h).
    static constexpr std::uint32_t executeFlag = 0x20000000;
    static constexpr std::uint32_t writeFlag = 0x80000000;

    struct Section {
        // As the section table holds it: eight bytes, NUL-padded when shorter.
        std::array<char, 8> name;
        std::uint32_t start;
        std::uint32_t end;
        std::uint32_t flags;

        std::string_view Name() const;
    };

    enum class Headers { Read, NotAnExecutable, OutsideImage };
    enum class VersionText { Found, NoResource, OutsideImage, NotFound };

    struct StringValue {
        VersionText found = VersionText::NotFound;
        // The text's UTF-16 units, up to its NUL, when found.
        std::span<const std::byte> text;
    };

    // `image` is the executable from its base to its SizeOfImage.
    explicit Executable(std::span<const std::byte> image);

    Headers HeadersRead() const { return headers; }
    // The section that holds [offset, offset + size) whole, inside the image.
    std::optional<Section> SectionHolding(std::uint64_t offset, std::uint64_t size) const;
    bool HasSection(std::string_view name) const;
    // The text \<stringFileInfo>\<table>\<key> of the version resource Windows gives for a
    // lookup in no particular language on a system of `languages`, as VerQueryValue finds it:
    // each key matched ignoring case.
    StringValue VersionString(std::string_view stringFileInfo, std::string_view table,
                              std::string_view key,
                              const platform::InterfaceLanguages& languages) const;

private:
    bool Inside(std::uint64_t offset, std::uint64_t size) const;
    std::optional<Section> SectionAt(std::size_t index) const;
    // The target of the entry of `id` (the first entry, without one) in the resource directory
    // at `directory` from the tree's root; sets `outside` when the directory leaves the image.
    std::optional<std::uint32_t> ResourceEntry(std::uint32_t directory,
                                               std::optional<std::uint32_t> id,
                                               bool& outside) const;
    // The target of the language Windows picks in the directory of a resource's languages.
    std::optional<std::uint32_t> LanguageEntry(std::uint32_t directory,
                                               const platform::InterfaceLanguages& languages,
                                               bool& outside) const;

    std::span<const std::byte> image;
    Headers headers = Headers::NotAnExecutable;
    std::size_t sectionTable = 0;
    std::size_t sectionCount = 0;
    std::uint32_t resourceDirectory = 0;
};

}  // namespace game_1_5_97
