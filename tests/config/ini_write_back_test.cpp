// The INI file written back: through the file itself, whatever links to it, with every line the
// player wrote kept as it is and where it is, and in the file's own encoding. Each case is a
// player's file that lacks one key, Tavrel:End, so that the write-back adds one line after
// "Start = Start", unless it must leave the file as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/config.h"
#include "core/log.h"
#include "tests/support/full_disk.h"
#include "tests/support/ini_text.h"
#include "tests/support/test_environment.h"

#ifdef _WIN32
#include <share.h>
#include <windows.h>

#include "host/platform.h"
#endif

namespace {

namespace fs = std::filesystem;
using Plugin::Config;

// Stands for the file's path in the expected log lines.
constexpr const char* fileMark = "{file}";

// How the file reaches the game folder, and what gets in the way of its write.
enum class Placement {
    Plain,
    HardLink,          // as a mod manager deploys it
    SymbolicLink,      // natively
    ReadOnlyHardLink,  // to a read-only file
    OwnPermissions,    // natively: a mode of its own, 0640
    FailingWrite,      // natively the disk fills up halfway; on Windows another program holds it
};

struct WriteBackCase {
    const char* name;
    Placement placement;
    std::string before;
    std::map<std::string, std::string> read;  // "Section:Key" to the value read
    std::string after;
    std::vector<std::string> log;
};

void PrintTo(const WriteBackCase& writeBack, std::ostream* out) {
    *out << writeBack.name;
}

const std::string endNotFound =
    "[CONFIG] Configuration option 'Tavrel:End' not found. Using default value 'Ending'.";

std::string InvalidMessage(const std::string& sectionKey, const std::string& defaultText) {
    return "[CONFIG] Configuration option '" + sectionKey +
           "' has an invalid value. Using default value '" + defaultText + "'.";
}

// The player's file: complete but for Tavrel:End, with the health bar shown and one custom
// element.
std::string PlayersFile(const std::string& eol = "\n") {
    auto sections = test::DefaultSections();
    sections[0].keys.pop_back();
    sections[1].keys[0].second = "no";
    return test::IniText(sections, false, eol) + eol + eol + "[Custom]" + eol +
           "1 = OtherModWidget" + eol;
}

std::string Replaced(std::string text, const std::string& line, const std::string& by) {
    const std::size_t at = text.find(line);
    return at == std::string::npos ? text : text.replace(at, line.size(), by);
}

// What the write-back makes of a file: "End = Ending" after "Start = Start".
std::string WithEnd(const std::string& text, const std::string& eol = "\n") {
    return Replaced(text, "Start = Start" + eol, "Start = Start" + eol + "End = Ending" + eol);
}

// Notepad's "Unicode": UTF-16 with its mark; these texts are plain ASCII.
std::string Utf16(const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

std::vector<WriteBackCase> Cases() {
    const std::string file = PlayersFile();
    const std::map<std::string, std::string> healthShown = {
        {"HUD:HideHealth", "no"}, {"Tavrel:End", "PlayerAnimationEnding"}};
    const std::string crlf = PlayersFile("\r\n");
    const std::string commented = file + "; 2 = RetiredWidget\n; 3 = AnotherOne\n";
    const std::string notes = file + "Note: keep the compass.\nAsk on the forum first\n";
    const std::string nonKey =
        Replaced(file, "HideStamina", "My HUD mod draws its own bars\nHideStamina");
    const std::string repeated =
        Replaced(file, "HideHealth = no", "HideHealth = yes\nHideHealth = no");
    const std::string inlineComment =
        Replaced(Replaced(file, "HideHealth = no", "HideHealth = no ; off for my HUD mod"),
                 "HideStamina = yes", "HideStamina = \"no\"");
    const std::string nul =
        Replaced(file, "1 = OtherModWidget", std::string("1 = OtherModWidget\0", 19));
    // The line of the NUL, counted in the file as the oracle of the options lays it out.
    const int nulLine =
        1 + static_cast<int>(std::count(
                file.begin(),
                file.begin() + static_cast<std::ptrdiff_t>(file.find("1 = OtherModWidget")), '\n'));
    std::vector<WriteBackCase> cases = {
        {"HardLink", Placement::HardLink, file, healthShown, WithEnd(file), {endNotFound}},
        {"ReadOnlyHardLink",
         Placement::ReadOnlyHardLink,
         file,
         healthShown,
         WithEnd(file),
         {endNotFound}},
        {"TrailingComment",
         Placement::Plain,
         commented,
         healthShown,
         WithEnd(commented),
         {endNotFound}},
        {"TrailingNotes", Placement::Plain, notes, healthShown, WithEnd(notes), {endNotFound}},
        {"NonKeyLine", Placement::Plain, nonKey, healthShown, WithEnd(nonKey), {endNotFound}},
        {"RepeatedKey", Placement::Plain, repeated, healthShown, WithEnd(repeated), {endNotFound}},
        {"Utf16LittleEndian",
         Placement::Plain,
         Utf16(crlf, false),
         healthShown,
         Utf16(WithEnd(crlf, "\r\n"), false),
         {endNotFound}},
        {"Utf16BigEndian",
         Placement::Plain,
         Utf16(crlf, true),
         healthShown,
         Utf16(WithEnd(crlf, "\r\n"), true),
         {endNotFound}},
        // Not rewritten: the write would cut the file at the NUL.
        {"NulByte",
         Placement::Plain,
         nul,
         healthShown,
         nul,
         {test::NulByteMessage(fileMark, nulLine), endNotFound}},
        // Not what the player meant, but what the parsers take: the defaults.
        {"InlineCommentAndQuotes",
         Placement::Plain,
         inlineComment,
         {{"HUD:HideHealth", "yes"}, {"HUD:HideStamina", "yes"}},
         WithEnd(inlineComment),
         {endNotFound, InvalidMessage("HUD:HideHealth", "yes"),
          InvalidMessage("HUD:HideStamina", "yes")}},
#ifdef _WIN32
        {"FailingWrite",
         Placement::FailingWrite,
         file,
         healthShown,
         file,
         {endNotFound, test::CannotBeOpenedMessage(fileMark)}},
#else
        {"SymbolicLink", Placement::SymbolicLink, file, healthShown, WithEnd(file), {endNotFound}},
        {"OwnPermissions",
         Placement::OwnPermissions,
         file,
         healthShown,
         WithEnd(file),
         {endNotFound}},
        {"FailingWrite",
         Placement::FailingWrite,
         file,
         healthShown,
         file,
         {endNotFound, test::NotWrittenMessage(fileMark)}},
#endif
    };
    return cases;
}

std::string WithPath(std::string line, const std::string& path) {
    for (std::size_t at; (at = line.find(fileMark)) != std::string::npos;) {
        line.replace(at, std::string_view(fileMark).size(), path);
    }
    return line;
}

// Every option's value as the player would write it.
std::map<std::string, std::string> Values(Config& config) {
    std::map<std::string, std::string> values;
    for (const test::IniSection& section : test::DefaultSections()) {
        for (const auto& [key, text] : section.keys) {
            values[section.name + ":" + key] =
                section.name == "Tavrel" ? config.GetString(section.name, key)
                                         : (config.GetBool(section.name, key) ? "yes" : "no");
        }
    }
    return values;
}

void MakeHardLink(const fs::path& target, const fs::path& link) {
#ifdef _WIN32
    ASSERT_TRUE(::CreateHardLinkA(link.string().c_str(), target.string().c_str(), nullptr));
#else
    fs::create_hard_link(target, link);
#endif
}

void SetReadOnly(const fs::path& file, bool readOnly) {
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
}

// Root, and wine run by root, write read-only files all the same.
bool ReadOnlyFilesCanBeWritten(const fs::path& folder) {
    const fs::path probe = folder / "read-only-probe";
    test::WriteFile(probe, "");
    SetReadOnly(probe, true);
    const bool writable = static_cast<bool>(std::ofstream(probe, std::ios::app));
    SetReadOnly(probe, false);
    fs::remove(probe);
    return writable;
}

class IniWriteBack : public testing::TestWithParam<WriteBackCase> {
protected:
    void TearDown() override {
        if (fs::exists(modFolder)) {
            for (const auto& entry : fs::recursive_directory_iterator(modFolder)) {
                SetReadOnly(entry.path(), false);
            }
            fs::remove_all(modFolder);
        }
    }

    test::TestEnvironment environment;
    // Where a mod manager keeps the file it links into the game folder.
    fs::path modFolder = environment.GameFolder() / "mods" / "Veilora";
};

TEST_P(IniWriteBack, KeepsThePlayersLinesAndLinks) {
    const WriteBackCase& c = GetParam();
    const fs::path ini = environment.IniPath();
    const fs::path kept = modFolder / "Veilora.ini";
    fs::create_directories(ini.parent_path());
    fs::create_directories(modFolder);
    std::string after = c.after;
    std::vector<std::string> log = c.log;
    switch (c.placement) {
        case Placement::HardLink:
        case Placement::ReadOnlyHardLink:
            test::WriteFile(kept, c.before);
            ASSERT_NO_FATAL_FAILURE(MakeHardLink(kept, ini));
            if (c.placement == Placement::ReadOnlyHardLink) {
                SetReadOnly(kept, true);
                if (!ReadOnlyFilesCanBeWritten(modFolder)) {
                    after = c.before;
                    log.push_back(test::CannotBeOpenedMessage(fileMark));
                }
            }
            break;
        case Placement::SymbolicLink:
            test::WriteFile(kept, c.before);
            fs::create_symlink(kept, ini);
            break;
        default:
            environment.WriteIni(c.before);
            break;
    }
    if (c.placement == Placement::OwnPermissions) {
        fs::permissions(ini,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    const fs::perms permissions = fs::status(ini).permissions();

    Plugin::OpenLog();
    std::map<std::string, std::string> values;
    {
#ifdef _WIN32
        std::optional<platform::File> holder;
        if (c.placement == Placement::FailingWrite) {
            holder.emplace(::_fsopen(ini.string().c_str(), "rb", _SH_DENYWR));
            ASSERT_TRUE(*holder);
        }
#else
        // Room for the copy of the player's text, not for the text with its added line.
        std::optional<test::FullDisk> full;
        if (c.placement == Placement::FailingWrite) {
            full.emplace(c.before.size() + 5);
        }
#endif
        Config config;
        ASSERT_TRUE(config.IsComplete());
        values = Values(config);
    }
    for (const auto& [sectionKey, value] : c.read) {
        EXPECT_EQ(values[sectionKey], value) << sectionKey;
    }
    const std::string written = environment.ReadIni();
    EXPECT_TRUE(written == after) << "the file holds\n" << written;
    const std::string path = Config::GetConfigFilePath();
    std::vector<std::string> expectedLog;
    for (const std::string& line : log) {
        expectedLog.push_back(WithPath(line, path));
    }
    EXPECT_EQ(environment.LogMessages(), expectedLog);

    // The same file under each of its names, with its permissions; nothing left beside it.
    switch (c.placement) {
        case Placement::HardLink:
        case Placement::ReadOnlyHardLink:
            EXPECT_TRUE(fs::equivalent(ini, kept));
            EXPECT_TRUE(test::ReadFile(kept) == after);
            break;
        case Placement::SymbolicLink:
            EXPECT_TRUE(fs::is_symlink(ini));
            EXPECT_EQ(fs::read_symlink(ini), kept);
            EXPECT_TRUE(test::ReadFile(kept) == after);
            break;
        default:
            break;
    }
    EXPECT_EQ(fs::status(ini).permissions(), permissions);
    EXPECT_EQ(std::distance(fs::directory_iterator(ini.parent_path()), fs::directory_iterator()),
              1);

    // A start on the file as it was left reads the same, and finds in it every key a rewrite
    // added; it writes nothing.
    if (c.placement == Placement::FailingWrite) {
        return;
    }
    Plugin::OpenLog();
    {
        Config config;
        EXPECT_EQ(Values(config), values);
    }
    std::vector<std::string> again;
    for (const std::string& line : expectedLog) {
        if (written == c.before || line != endNotFound) {
            again.push_back(line);
        }
    }
    EXPECT_EQ(environment.LogMessages(), again);
    EXPECT_TRUE(environment.ReadIni() == written) << "the second start wrote the file";
}

INSTANTIATE_TEST_SUITE_P(Files, IniWriteBack, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<WriteBackCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
