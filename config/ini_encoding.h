// The INI file's bytes and the text the INI library reads from them. Notepad saves "Unicode"
// files as UTF-16 with a byte-order mark: such a file is read as the same text in UTF-8, and
// written back in its own encoding, byte for byte where its text is unchanged.
#pragma once

#include <string>
#include <string_view>

namespace Plugin::Ini {

enum class Encoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

struct DecodedText {
    Encoding encoding = Encoding::Bytes;
    // The file's text; its UTF-16 mark becomes the UTF-8 one, which the library passes over.
    std::string text;
    // The last byte of a UTF-16 file of odd length: no character, so not read, and kept at the
    // end of the file.
    std::string undecodedTail;
};

// A file starting with a UTF-16 mark is decoded; any other is its text byte for byte.
DecodedText Decode(std::string_view bytes);
// The file's bytes for `decoded`, the exact inverse of Decode: a surrogate without its partner
// travels through the text as a three-byte sequence of its own and comes back as it was.
std::string Encode(const DecodedText& decoded);

}  // namespace Plugin::Ini
