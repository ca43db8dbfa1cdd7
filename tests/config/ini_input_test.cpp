// Whatever the INI file holds, the plug-in starts with a complete configuration, says in the log
// what it rejected, and keeps what the player wrote; the file it leaves starts the next time
// without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "config/config.h"
#include "core/log.h"
#include "tests/support/ini_text.h"
#include "tests/support/test_environment.h"

namespace {

using Plugin::Config;
using test::DefaultSections;
using test::IniSection;

struct InputCase {
    const char* name;
    std::string content;
    // Options whose value must come from the file: section, key and the value read.
    std::vector<std::pair<std::string, std::string>> fromFile;
    std::vector<std::string> invalid;  // "Section:Key" reported as invalid
    // Texts of the player's that the file must still hold afterwards.
    std::vector<std::string> kept;
    int customElements = 0;
    // Kept byte for byte, so the next start reports the same again.
    bool untouched = false;
    int nulLine = 0;  // the line of a NUL byte, which the log names
};

void PrintTo(const InputCase& input, std::ostream* out) {
    *out << input.name;
}

// Every option's value as text, read through the typed getters, which throw if a value is of
// the wrong kind or missing.
std::map<std::string, std::string> Values(Config& config) {
    std::map<std::string, std::string> values;
    for (const IniSection& section : DefaultSections()) {
        for (const auto& [key, text] : section.keys) {
            values[section.name + ":" + key] =
                section.name == "Tavrel" ? config.GetString(section.name, key)
                                         : (config.GetBool(section.name, key) ? "yes" : "no");
        }
    }
    return values;
}

std::string DefaultText(const std::string& sectionKey) {
    for (const IniSection& section : DefaultSections()) {
        for (const auto& [key, text] : section.keys) {
            if (section.name + ":" + key == sectionKey) {
                return text;
            }
        }
    }
    return {};
}

std::vector<InputCase> InputCases() {
    std::string manyCustom = "[Custom]\n";
    for (int n = 1; n <= 5000; ++n) {
        manyCustom += std::to_string(n) + " = Element" + std::to_string(n) + "\n";
    }
    // A megabyte of letters that do not repeat in step, so that looking for it stays quick.
    std::string huge;
    for (unsigned n = 0; huge.size() < (1u << 20); n = n * 1103515245u + 12345u) {
        huge += static_cast<char>('a' + (n >> 16) % 26);
    }
    return {
        {"Utf8Signature",
         "\xEF\xBB\xBF[HUD]\nHideHealth = no\n",
         {{"HUD:HideHealth", "no"}},
         {},
         {"\xEF\xBB\xBF[HUD]", "HideHealth = no"}},
        {"BinaryBytes",
         "\x01\x02\xFF\xFE\x80garbage\x7F\n[HUD]\nHideHealth = no\n\x90\x91 = \xFF\n"
         "[Tavrel]\nStart = \x80\xFF\n",
         {{"HUD:HideHealth", "no"}},
         {"Tavrel:Start"},
         {"HideHealth = no", "Start = \x80\xFF"}},
        {"EnormousLines",
         "; " + huge + "\n[HUD]\nHideHealth = no\nHideStamina = " + huge + "\n" + huge + " = yes\n",
         {{"HUD:HideHealth", "no"}},
         {"HUD:HideStamina"},
         {"; " + huge, "HideStamina = " + huge, huge + " = yes"}},
        // The library reads a file only up to its first NUL byte, so what follows it is not
        // found, and the log says why; the file is kept as it is, for a write would cut it
        // there.
        {"NulByte",
         std::string("[HUD]\nHideHealth = no\n\0\n[Controls]\nDisableJump = no\n", 52),
         {{"HUD:HideHealth", "no"}},
         {},
         {},
         0,
         true,
         3},
        {"ThousandsOfCustomEntries",
         manyCustom + "[HUD]\nHideHealth = no\n",
         {{"HUD:HideHealth", "no"}},
         {},
         {"5000 = Element5000"},
         5000},
        // A repeated key counts with the value it was given last; sections of the same name in
        // any letter case are one section.
        {"DuplicateKeysAndSections",
         "[HUD]\nHideHealth = yes\nHideHealth = no\n[hud]\nHIDESTAMINA = no\n[Hud]\n"
         "HideHealth = no\n",
         {{"HUD:HideHealth", "no"}, {"HUD:HideStamina", "no"}},
         {},
         {"HideHealth = no", "HIDESTAMINA = no"}},
    };
}

class IniInput : public testing::TestWithParam<InputCase> {};

TEST_P(IniInput, LoadsCompletelyReportsWhatItRejectedAndKeepsThePlayersText) {
    const InputCase& input = GetParam();
    test::TestEnvironment environment;
    environment.WriteIni(input.content);
    Plugin::OpenLog();

    std::map<std::string, std::string> values;
    {
        Config config;
        ASSERT_TRUE(config.IsComplete());
        values = Values(config);
        if (input.customElements > 0) {
            const std::string last = std::to_string(input.customElements);
            EXPECT_EQ(config.GetString("Custom", last), "Element" + last);
        }
        EXPECT_THROW(config.GetString("Custom", std::to_string(input.customElements + 1)),
                     Config::ConfigError);
    }
    std::vector<std::string> expected;
    if (input.nulLine > 0) {
        expected.push_back(test::NulByteMessage(Config::GetConfigFilePath(), input.nulLine));
    }
    for (const IniSection& section : DefaultSections()) {
        for (const auto& [key, text] : section.keys) {
            const std::string sectionKey = section.name + ":" + key;
            const bool read =
                std::any_of(input.fromFile.begin(), input.fromFile.end(),
                            [&](const auto& entry) { return entry.first == sectionKey; });
            const bool rejected = std::find(input.invalid.begin(), input.invalid.end(),
                                            sectionKey) != input.invalid.end();
            if (rejected) {
                expected.push_back(test::InvalidMessage(section.name, key, text));
            } else if (!read) {
                expected.push_back(test::NotFoundMessage(section.name, key, text));
            }
        }
    }
    EXPECT_EQ(environment.LogMessages(), expected);
    for (const auto& [sectionKey, value] : input.fromFile) {
        EXPECT_EQ(values[sectionKey], value) << sectionKey;
    }
    for (const std::string& sectionKey : input.invalid) {
        const std::string defaultText = DefaultText(sectionKey);
        EXPECT_EQ(values[sectionKey],
                  sectionKey == "Tavrel:Start" ? "PlayerAnimationStart" : defaultText)
            << sectionKey;
    }

    const std::string written = environment.ReadIni();
    if (input.untouched) {
        EXPECT_TRUE(written == input.content) << "the file was written";
    }
    for (const std::string& text : input.kept) {
        EXPECT_NE(written.find(text), std::string::npos)
            << "lost: " << text.substr(0, 40) << (text.size() > 40 ? "..." : "");
    }

    // The file as the plug-in left it: the same values, only the rejected ones reported again
    // (all of them, if it was left untouched), and nothing written.
    Plugin::OpenLog();
    {
        Config config;
        ASSERT_TRUE(config.IsComplete());
        EXPECT_EQ(Values(config), values);
    }
    std::vector<std::string> again;
    for (const std::string& message : expected) {
        if (input.untouched || message.find("[CONFIG]") == std::string::npos ||
            message.find("invalid value") != std::string::npos) {
            again.push_back(message);
        }
    }
    EXPECT_EQ(environment.LogMessages(), again);
    EXPECT_TRUE(environment.ReadIni() == written) << "the second start wrote the file";
}

INSTANTIATE_TEST_SUITE_P(Contents, IniInput, testing::ValuesIn(InputCases()),
                         [](const testing::TestParamInfo<InputCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
