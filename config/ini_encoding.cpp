/*
 * Turns the file's bytes into text the parser can read, and back. Decode picks the encoding from
 * the first two bytes and converts UTF-16 unit by unit, joining surrogate pairs into one code
 * point. Encode follows the encoding and the tail that Decode stored, so a caller may change the
 * text between the two calls but must leave the other two fields alone.
 */
#include "config/ini_encoding.h"

#include <cstddef>
#include <cstdint>

namespace Plugin::Ini {
namespace {

constexpr std::string_view littleEndianMark = "\xFF\xFE";
constexpr std::string_view bigEndianMark = "\xFE\xFF";

bool IsHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Needs two bytes at the offset. The casts to unsigned keep a byte of 0x80 or more from spreading
// its sign over the upper bits.
std::uint32_t UnitAt(std::string_view bytes, std::size_t offset, bool bigEndian) {
    const auto first = static_cast<std::uint8_t>(bytes[offset]);
    const auto second = static_cast<std::uint8_t>(bytes[offset + 1]);
    return bigEndian ? (std::uint32_t{first} << 8) | second : (std::uint32_t{second} << 8) | first;
}

void AppendUnit(std::string& bytes, std::uint32_t unit, bool bigEndian) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
}

// Surrogates are not refused: a lone 0xD800 takes the three-byte branch and becomes ED A0 80,
// which PointAt turns back into 0xD800.
void AppendUtf8(std::string& text, std::uint32_t point) {
    const auto byte = [&](std::uint32_t value) { text += static_cast<char>(value); };
    if (point < 0x80) {
        byte(point);
    } else if (point < 0x800) {
        byte(0xC0 | (point >> 6));
        byte(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        byte(0xE0 | (point >> 12));
        byte(0x80 | ((point >> 6) & 0x3F));
        byte(0x80 | (point & 0x3F));
    } else {
        byte(0xF0 | (point >> 18));
        byte(0x80 | ((point >> 12) & 0x3F));
        byte(0x80 | ((point >> 6) & 0x3F));
        byte(0x80 | (point & 0x3F));
    }
}

// The code point of the sequence at `offset` in text Decode made, and its length.
std::uint32_t PointAt(std::string_view text, std::size_t offset, std::size_t& length) {
    const auto lead = static_cast<std::uint8_t>(text[offset]);
    // The lead byte alone gives the length, without a check, so text added before Encode must
    // consist of whole UTF-8 sequences.
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t next = 1; next < length; ++next) {
        point = (point << 6) | (static_cast<std::uint8_t>(text[offset + next]) & 0x3F);
    }
    return point;
}

}  // namespace

DecodedText Decode(std::string_view bytes) {
    DecodedText decoded;
    const bool little = bytes.starts_with(littleEndianMark);
    if (!little && !bytes.starts_with(bigEndianMark)) {
        decoded.text = bytes;
        return decoded;
    }
    const bool bigEndian = !little;
    decoded.encoding = bigEndian ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
    // Seven bytes give six to decode and one for the tail.
    const std::size_t whole = bytes.size() - bytes.size() % 2;
    decoded.undecodedTail = bytes.substr(whole);
    // Starts at the mark itself: it decodes to 0xFEFF, is stored as EF BB BF, and Encode gets the
    // UTF-16 mark back from it without a special case.
    for (std::size_t offset = 0; offset < whole; offset += 2) {
        const std::uint32_t unit = UnitAt(bytes, offset, bigEndian);
        if (IsHighSurrogate(unit) && offset + 2 < whole) {
            const std::uint32_t next = UnitAt(bytes, offset + 2, bigEndian);
            if (IsLowSurrogate(next)) {
                // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                AppendUtf8(decoded.text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                offset += 2;
                continue;
            }
        }
        AppendUtf8(decoded.text, unit);
    }
    return decoded;
}

std::string Encode(const DecodedText& decoded) {
    if (decoded.encoding == Encoding::Bytes) {
        return decoded.text;
    }
    const bool bigEndian = decoded.encoding == Encoding::Utf16BigEndian;
    const std::string_view text = decoded.text;
    std::string bytes;
    // An upper bound: one to three bytes of text become two bytes, and four become four.
    bytes.reserve(text.size() * 2 + decoded.undecodedTail.size());
    for (std::size_t offset = 0, length = 0; offset < text.size(); offset += length) {
        const std::uint32_t point = PointAt(text, offset, length);
        if (point < 0x10000) {
            AppendUnit(bytes, point, bigEndian);
        } else {
            // The reverse of the joining in Decode: 0x1F600 less 0x10000 is 0xF600, whose upper
            // bits give D83D and whose lower ten give DE00.
            AppendUnit(bytes, 0xD800 + ((point - 0x10000) >> 10), bigEndian);
            AppendUnit(bytes, 0xDC00 + ((point - 0x10000) & 0x3FF), bigEndian);
        }
    }
    return bytes + decoded.undecodedTail;
}

}  // namespace Plugin::Ini
