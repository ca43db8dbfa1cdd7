// A UTF-16 file with its mark is read as UTF-8 text and comes back byte for byte; any other file
// is its own text.
#include "config/ini_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Plugin::Ini::Decode;
using Plugin::Ini::Encode;
using Plugin::Ini::Encoding;

struct EncodingCase {
    std::string bytes;
    Encoding encoding;
    std::string text;
};

TEST(IniEncoding, DecodesUtf16ToUtf8AndEncodesItBackByteForByte) {
    using namespace std::string_literals;
    const EncodingCase cases[] = {
        {"[HUD]\r\n\xFF\xFE"s, Encoding::Bytes, "[HUD]\r\n\xFF\xFE"s},
        {"\xEF\xBB\xBF[HUD]"s, Encoding::Bytes, "\xEF\xBB\xBF[HUD]"s},
        {"\xFF\xFE[\0\r\0\n\0"s, Encoding::Utf16LittleEndian, "\xEF\xBB\xBF[\r\n"s},
        {"\xFE\xFF\0[\0\r\0\n"s, Encoding::Utf16BigEndian, "\xEF\xBB\xBF[\r\n"s},
        // é, €, and a character beyond the first plane, as a pair of surrogates.
        {"\xFF\xFE\xE9\0\xAC\x20\x3D\xD8\x00\xDE"s, Encoding::Utf16LittleEndian,
         "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"s},
        // Surrogates without their partners, and a NUL.
        {"\xFF\xFE\x00\xD8x\0\x00\xDC\0\0"s, Encoding::Utf16LittleEndian,
         "\xEF\xBB\xBF\xED\xA0\x80x\xED\xB0\x80\0"s},
        // An odd last byte is no character.
        {"\xFE\xFF\0AB"s, Encoding::Utf16BigEndian,
         "\xEF\xBB\xBF"
         "A"s},
    };
    for (const EncodingCase& c : cases) {
        const Plugin::Ini::DecodedText decoded = Decode(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding) << testing::PrintToString(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << testing::PrintToString(c.bytes);
        EXPECT_EQ(Encode(decoded), c.bytes) << testing::PrintToString(c.bytes);
    }
}

}  // namespace
