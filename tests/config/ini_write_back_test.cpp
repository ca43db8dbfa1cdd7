// The INI file written back: through the file itself, whatever links to it, with every line the
// player wrote kept as it is and where it is, and in the file's own encoding. Each case is a
// player's file that lacks one key, Tavrel:End, so that the write-back adds one line after
// "Start = Start", unless it must leave the file as it is.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "config/ini_write_back.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "host/platform.h"
#include "tests/config/write_back_texts.h"
#include "tests/support/full_disk.h"
#include "tests/support/ini_text.h"
#include "tests/support/log_text.h"
#include "tests/support/test_environment.h"

#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

namespace fs = std::filesystem;
using Plugin::Config;
using test::endNotFound;
using test::PlayersFile;
using test::Replaced;
using test::Utf16;
using test::WithEnd;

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
         {endNotFound, test::InvalidMessage("HUD", "HideHealth", "yes"),
          test::InvalidMessage("HUD", "HideStamina", "yes")}},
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

// Another program saves the file between the plug-in's read of it and its write-back (a mod
// manager deploying it, an editor): the write-back is given the bytes read, while the file holds
// those saved since.
TEST(IniWriteBackRace, WhatAnotherProgramSavedSinceTheReadIsKept) {
    const std::string file = PlayersFile();
    struct SaveCase {
        const char* name;
        std::optional<std::string> read;
        std::string saved;
    };
    const SaveCase cases[] = {
        {"Longer", file, file + "2 = TheirWidget\n"},
        {"Shorter", file, "[HUD]\nHideHealth = no\n"},
        {"SameSize", file, Replaced(file, "Start = Start", "Start = start")},
        {"CreatedWhereNoneWasRead", std::nullopt, file},
    };
    for (const SaveCase& c : cases) {
        test::TestEnvironment environment;
        environment.WriteIni(c.saved);
        Plugin::OpenLog();
        const std::string path = Config::GetConfigFilePath();
        Plugin::Ini::WriteBack(path, c.read, WithEnd(c.read.value_or(file)));

        EXPECT_TRUE(environment.ReadIni() == c.saved) << c.name;
        EXPECT_EQ(environment.LogMessages(), std::vector<std::string>{test::ChangedMessage(path)})
            << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(environment.IniPath().parent_path()),
                                fs::directory_iterator()),
                  1)
            << c.name;
    }
}

// Another program that writes the file at moments of the plug-in's writes, through the
// platform's hook: each step at the `occurrence`-th write of `written` (counted from 1), just
// before or just after it. It saves its text whole, writes it over the start of the file, or
// cuts the file.
namespace saveAtWrite {
// ShutReading, natively: every descriptor of the file in this process reads no more, as when
// the disk fails a read.
enum class Act { Save, WriteOver, CutTo, ShutReading };
struct Save {
    std::string path = {};
    std::string written = {};
    platform::WriteMoment moment = platform::WriteMoment::Before;
    int occurrence = 1;
    std::string text = {};
    Act act = Act::Save;
    std::size_t size = 0;  // for CutTo
};
std::vector<Save> planned;
std::vector<int> seen;
std::vector<bool> done;
bool saved = false;  // every step was taken

// Natively a program of its own; on Windows, where the plug-in keeps others from writing, one
// that ignores that, as a program outside wine does: it writes through the plug-in's handle.
void SaveThrough(std::FILE* file, const Save& save) {
#ifdef _WIN32
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
    DWORD written = 0;
    LARGE_INTEGER at{};
    at.QuadPart = save.act == Act::CutTo ? static_cast<LONGLONG>(save.size) : 0;
    ASSERT_TRUE(::SetFilePointerEx(handle, at, nullptr, FILE_BEGIN));
    if (save.act != Act::CutTo) {
        ASSERT_TRUE(::WriteFile(handle, save.text.data(), static_cast<DWORD>(save.text.size()),
                                &written, nullptr));
    }
    if (save.act != Act::WriteOver) {
        ASSERT_TRUE(::SetEndOfFile(handle));
    }
#else
    static_cast<void>(file);
    switch (save.act) {
        case Act::Save:
            std::ofstream(save.path, std::ios::binary | std::ios::trunc) << save.text;
            break;
        case Act::WriteOver:
            std::fstream(save.path, std::ios::binary | std::ios::in | std::ios::out) << save.text;
            break;
        case Act::CutTo:
            fs::resize_file(save.path, save.size);
            break;
        case Act::ShutReading: {
            const int writeOnly = ::open(save.path.c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE(writeOnly, 0);
            const fs::path target = fs::canonical(save.path);
            for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
                std::error_code notALink;
                if (fs::read_symlink(entry.path(), notALink) == target) {
                    ::dup2(writeOnly, std::stoi(entry.path().filename().string()));
                }
            }
            ::close(writeOnly);
            break;
        }
    }
#endif
}

void Hook(std::FILE* file, std::string_view bytes, platform::WriteMoment moment) {
    for (std::size_t step = 0; step < planned.size(); ++step) {
        if (done[step] || bytes != planned[step].written) {
            continue;
        }
        if (moment == platform::WriteMoment::Before) {
            ++seen[step];
        }
        if (moment == planned[step].moment && seen[step] == planned[step].occurrence) {
            done[step] = true;
            SaveThrough(file, planned[step]);
        }
    }
    saved = std::ranges::all_of(done, [](bool taken) { return taken; });
}

// Plans the steps for the scope of one object.
class Planned {
public:
    explicit Planned(const Save& save) : Planned(std::vector<Save>{save}) {}
    explicit Planned(std::vector<Save> steps) {
        planned = std::move(steps);
        seen.assign(planned.size(), 0);
        done.assign(planned.size(), false);
        saved = false;
        platform::SetWriteHook(Hook);
    }
    Planned(const Planned&) = delete;
    Planned& operator=(const Planned&) = delete;
    ~Planned() {
        platform::SetWriteHook(nullptr);
        planned.clear();
    }
};
}  // namespace saveAtWrite

// Another program saves while the plug-in writes its text, from the moment the file was found
// as it was read: the file is then whatever the two writes make of it, never cut nor filled up
// by the plug-in, and the log says that both wrote it. A save that the plug-in's text covers
// whole leaves that text, and nothing to report.
TEST(IniWriteBackRace, ASaveWhileTheTextIsWrittenIsNamedAndNeverCutNorFilled) {
    using platform::WriteMoment;
    const std::string file = PlayersFile();
    const std::string after = WithEnd(file);
    const std::string longer = after + "2 = TheirWidget\n; saved by their editor\n";
    const std::string shorter = "[HUD]\nHideHealth = no\n";
    const std::string sameSize = Replaced(after, "Start = Start", "Start = start");
    struct SaveCase {
        const char* name;
        WriteMoment moment;
        std::string saved;
        std::string left;
        bool reported;
    };
    const SaveCase cases[] = {
        {"LongerBefore", WriteMoment::Before, longer, after + longer.substr(after.size()), true},
        {"ShorterBefore", WriteMoment::Before, shorter, after, false},
        {"LongerAfter", WriteMoment::After, longer, longer, true},
        {"ShorterAfter", WriteMoment::After, shorter, shorter, true},
        {"SameSizeAfter", WriteMoment::After, sameSize, sameSize, true},
    };
    for (const SaveCase& c : cases) {
        test::TestEnvironment environment;
        environment.WriteIni(file);
        const std::string path = Config::GetConfigFilePath();
        Plugin::OpenLog();
        const saveAtWrite::Save save{.path = environment.IniPath().string(),
                                     .written = after,
                                     .moment = c.moment,
                                     .text = c.saved};
        {
            const saveAtWrite::Planned planned(save);
            Config config;
        }
        ASSERT_TRUE(saveAtWrite::saved) << c.name;
        const std::string left = environment.ReadIni();
        EXPECT_TRUE(left == c.left) << c.name << " left\n" << left;
        EXPECT_EQ(left.find('\0'), std::string::npos) << c.name;
        std::vector<std::string> log = {endNotFound};
        if (c.reported) {
            log.push_back(test::WrittenMeanwhileMessage(path));
        }
        EXPECT_EQ(environment.LogMessages(), log) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(environment.IniPath().parent_path()),
                                fs::directory_iterator()),
                  1)
            << c.name;
    }
}

// The same where the plug-in makes the file: what the other program saved in it stays.
TEST(IniWriteBackRace, ASaveWhileANewFileIsWrittenIsNamedAndKept) {
    test::TestEnvironment environment;
    const std::string after = PlayersFile();
    const std::string theirs = "[HUD]\nHideHealth = no\n";
    const std::string path = Config::GetConfigFilePath();
    Plugin::OpenLog();
    const saveAtWrite::Save save{.path = environment.IniPath().string(),
                                 .written = after,
                                 .moment = platform::WriteMoment::After,
                                 .text = theirs};
    {
        const saveAtWrite::Planned planned(save);
        Plugin::Ini::WriteBack(path, std::nullopt, after);
    }
    ASSERT_TRUE(saveAtWrite::saved);
    EXPECT_TRUE(environment.ReadIni() == theirs) << environment.ReadIni();
    EXPECT_EQ(environment.LogMessages(),
              std::vector<std::string>{test::WrittenMeanwhileMessage(path)});
}

// Another program writes at each step of a rewrite: while the copy of the player's text is
// made, before and after Veilora's text is written, and while the player's text is put back.
// The line says what the file holds: that program's text, left as it is; Veilora's text cut
// short, where the player's text is put back, as a cut file loses the player's last lines.
TEST(IniWriteBackRace, AWriteAtEachStepIsNamedForWhatItLeft) {
    using platform::WriteMoment;
    using saveAtWrite::Act;
    const std::string file = PlayersFile();
    const std::string after = WithEnd(file);
    const std::string theirs = Replaced(file, "Start = Start", "Start = start");
    const std::string shorter = "[HUD]\nHideHealth = no\n";
    struct StepCase {
        const char* name;
        std::vector<saveAtWrite::Save> steps;
        std::string left;
        const Plugin::LogEntry& line;
    };
    const StepCase cases[] = {
#ifndef _WIN32
        // On Windows no other program writes the file from before the copy is made: the hook
        // writes only through the file being written.
        {"SavedWhileTheCopyIsMade",
         {{.written = file, .moment = WriteMoment::After, .text = theirs}},
         theirs,
         Plugin::logLines.configChanged},
#endif
        // Its text written over the file, then the file cut to its length, Veilora's write
        // landing between the two.
        {"ItsSaveCutsVeilorasText",
         {{.written = after, .moment = WriteMoment::Before, .text = theirs, .act = Act::WriteOver},
          {.written = after,
           .moment = WriteMoment::After,
           .act = Act::CutTo,
           .size = theirs.size()}},
         file,
         Plugin::logLines.configCutMeanwhile},
        {"EmptiedAfterTheWrite",
         {{.written = after, .moment = WriteMoment::After, .act = Act::CutTo, .size = 0}},
         file,
         Plugin::logLines.configCutMeanwhile},
        {"CutToAFewBytesAfterTheWrite",
         {{.written = after, .moment = WriteMoment::After, .act = Act::CutTo, .size = 7}},
         file,
         Plugin::logLines.configCutMeanwhile},
        {"SavedWholeAfterTheWrite",
         {{.written = after, .moment = WriteMoment::After, .text = theirs}},
         theirs,
         Plugin::logLines.configWrittenMeanwhile},
        {"WrittenOverAfterTheWrite",
         {{.written = after, .moment = WriteMoment::After, .text = shorter, .act = Act::WriteOver}},
         shorter + after.substr(shorter.size()),
         Plugin::logLines.configWrittenMeanwhile},
#ifndef _WIN32
        // The disk fails a read: before the write, nothing is written; after it, the text is
        // there, and the line says it could not be checked.
        {"UnreadableOnceTheCopyIsMade",
         {{.written = file, .moment = WriteMoment::After, .act = Act::ShutReading}},
         file,
         Plugin::logLines.configNotReadAgain},
        {"UnreadableAfterTheWrite",
         {{.written = after, .moment = WriteMoment::After, .act = Act::ShutReading}},
         after,
         Plugin::logLines.configNotCheckedBack},
#endif
        // The first write of the player's text makes the copy; the second puts it back.
        {"SavedWhileThePlayersTextIsPutBack",
         {{.written = after, .moment = WriteMoment::After, .act = Act::CutTo, .size = 0},
          {.written = file, .moment = WriteMoment::After, .occurrence = 2, .text = shorter}},
         shorter,
         Plugin::logLines.configWrittenMeanwhile},
    };
    for (const StepCase& c : cases) {
        test::TestEnvironment environment;
        environment.WriteIni(file);
        const std::string path = Config::GetConfigFilePath();
        std::vector<saveAtWrite::Save> steps = c.steps;
        for (saveAtWrite::Save& step : steps) {
            step.path = environment.IniPath().string();
        }
        Plugin::OpenLog();
        {
            const saveAtWrite::Planned planned(steps);
            Config config;
        }
        ASSERT_TRUE(saveAtWrite::saved) << c.name;
        const std::string left = environment.ReadIni();
        EXPECT_TRUE(left == c.left) << c.name << " left\n" << left;
        EXPECT_EQ(environment.LogMessages(),
                  (std::vector<std::string>{endNotFound, test::LoggedFromTable(c.line, path)}))
            << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(environment.IniPath().parent_path()),
                                fs::directory_iterator()),
                  1)
            << c.name;
    }
}

// Veilora's new file cut short by another program once written: the file goes, as it was
// not there before, and the next start writes it whole.
TEST(IniWriteBackRace, ANewFileCutShortIsRemoved) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{12}}) {
        test::TestEnvironment environment;
        const std::string after = PlayersFile();
        const std::string path = Config::GetConfigFilePath();
        Plugin::OpenLog();
        const saveAtWrite::Save save{.path = environment.IniPath().string(),
                                     .written = after,
                                     .moment = platform::WriteMoment::After,
                                     .act = saveAtWrite::Act::CutTo,
                                     .size = size};
        {
            const saveAtWrite::Planned planned(save);
            Plugin::Ini::WriteBack(path, std::nullopt, after);
        }
        ASSERT_TRUE(saveAtWrite::saved) << size;
        EXPECT_FALSE(fs::exists(environment.IniPath())) << size;
        EXPECT_EQ(environment.LogMessages(),
                  std::vector<std::string>{
                      test::Logged(test::logLines.configNewFileCutMeanwhile, path.c_str())})
            << size;
    }
}

#ifndef _WIN32
// The other program saves while the write-back writes, which runs into a full disk: the save
// lands from the signal that the full disk raises, on the writing thread, at that very moment.
namespace saveDuringWrite {
const char* path = nullptr;
const std::string* text = nullptr;
rlimit ownLimit{};
bool saved = false;

void Save(int) {
    if (saved) {
        return;
    }
    saved = true;
    ::setrlimit(RLIMIT_FSIZE, &ownLimit);
    const int file = ::open(path, O_WRONLY | O_TRUNC);
    if (file >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(file, text->data(), text->size());
        ::close(file);
    }
}
}  // namespace saveDuringWrite

TEST(IniWriteBackRace, ASaveDuringAFailedWriteIsNotUndone) {
    test::TestEnvironment environment;
    const std::string file = PlayersFile();
    const std::string theirs = "[HUD]\nHideHealth = no\n";
    environment.WriteIni(file);
    const std::string iniPath = environment.IniPath().string();
    saveDuringWrite::path = iniPath.c_str();
    saveDuringWrite::text = &theirs;
    ::getrlimit(RLIMIT_FSIZE, &saveDuringWrite::ownLimit);
    Plugin::OpenLog();
    {
        // Room for the copy of the player's text, not for the text with its added line.
        const test::FullDisk full(file.size() + 5);
        std::signal(SIGXFSZ, saveDuringWrite::Save);
        Config config;
    }
    ASSERT_TRUE(saveDuringWrite::saved) << "the write never ran into the full disk";
    EXPECT_TRUE(environment.ReadIni() == theirs) << environment.ReadIni();
    EXPECT_EQ(environment.LogMessages(),
              (std::vector<std::string>{
                  endNotFound, test::WrittenMeanwhileMessage(Config::GetConfigFilePath())}));
    EXPECT_EQ(std::distance(fs::directory_iterator(environment.IniPath().parent_path()),
                            fs::directory_iterator()),
              1);
}

// The disk fills up as the new text is written, and the other program saves just as the
// player's text is put back: the file is cut only where it is longer than that text, so what
// the other program saved stays as it saved it, with nothing added.
TEST(IniWriteBackRace, ASaveWhileThePlayersTextIsPutBackIsNotFilledUp) {
    test::TestEnvironment environment;
    const std::string file = PlayersFile();
    environment.WriteIni(file);
    const std::string path = Config::GetConfigFilePath();
    Plugin::OpenLog();
    // The first write of the player's text makes the copy; the second puts it back.
    const saveAtWrite::Save save{.path = environment.IniPath().string(),
                                 .written = file,
                                 .moment = platform::WriteMoment::After,
                                 .occurrence = 2,
                                 .text = "[HUD]\nHideHealth = no\n"};
    {
        const saveAtWrite::Planned planned(save);
        // Room for the copy of the player's text, not for the text with its added line.
        const test::FullDisk full(file.size() + 5);
        Config config;
    }
    ASSERT_TRUE(saveAtWrite::saved);
    EXPECT_TRUE(environment.ReadIni() == save.text) << environment.ReadIni();
    EXPECT_EQ(environment.LogMessages(),
              (std::vector<std::string>{endNotFound, test::WrittenMeanwhileMessage(path)}));
    EXPECT_EQ(std::distance(fs::directory_iterator(environment.IniPath().parent_path()),
                            fs::directory_iterator()),
              1);
}
#else
// On Windows the other program cannot save while the write-back has the file open, whether it
// rewrites the file or makes it; it can still read it.
TEST(IniWriteBackRace, NoOtherProgramWritesTheFileWhileItIsWritten) {
    test::TestEnvironment environment;
    fs::create_directories(environment.IniPath().parent_path());
    const std::string path = environment.IniPath().string();
    for (const bool existing : {true, false}) {
        fs::remove(path);
        if (existing) {
            environment.WriteIni(PlayersFile());
        }
        const platform::File writing = existing ? platform::OpenForRewrite(path.c_str())
                                                : platform::CreateNewFile(path.c_str());
        ASSERT_TRUE(writing) << "existing " << existing;
        EXPECT_FALSE(platform::File(::_fsopen(path.c_str(), "r+b", _SH_DENYNO)))
            << "existing " << existing;
        EXPECT_FALSE(platform::File(::_fsopen(path.c_str(), "wb", _SH_DENYNO)))
            << "existing " << existing;
        EXPECT_TRUE(platform::File(::_fsopen(path.c_str(), "rb", _SH_DENYNO)))
            << "existing " << existing;
    }
}
#endif

// A copy found beside the file when a write begins, left by an earlier write. The player's file
// lacks Tavrel:End: the write goes on only when the copy holds nothing the file lacks.
enum class Leftover {
    File,
    ReadOnlyFile,
    Folder,
    HeldFile,  // on Windows: another program holds it and lets nobody read it
};

struct LeftCopyCase {
    const char* name;
    Leftover kind;
    std::string copy;
    bool written;
    std::vector<std::string> log;  // {file} stands for the file's path
};

void PrintTo(const LeftCopyCase& leftCopy, std::ostream* out) {
    *out << leftCopy.name;
}

std::vector<LeftCopyCase> LeftCopyCases() {
    const std::string file = PlayersFile();
    // The file as an earlier write left it, which added "HideStamina = yes" to the copy's text.
    const std::string beforeStamina = Replaced(file, "HideStamina = yes\n", "");
    std::vector<LeftCopyCase> cases = {
        {"Equal", Leftover::File, file, true, {endNotFound}},
        {"Completed", Leftover::File, beforeStamina, true, {endNotFound}},
        // Saved in another encoding since, and with other line ends.
        {"CompletedInAnotherEncoding",
         Leftover::File,
         Utf16(Replaced(PlayersFile("\r\n"), "HideStamina = yes\r\n", ""), false),
         true,
         {endNotFound}},
        {"HoldsALineTheFileLacks",
         Leftover::File,
         file + "2 = RetiredWidget\n",
         false,
         {endNotFound, test::CopyHoldsMoreMessage(fileMark)}},
        {"HoldsLinesInAnotherOrder",
         Leftover::File,
         Replaced(beforeStamina, "HideMagicka = yes\n", "") + "HideMagicka = yes\n",
         false,
         {endNotFound, test::CopyHoldsMoreMessage(fileMark)}},
        // Marked to be kept: the player deletes it, or takes from it what the file lacks.
        {"ReadOnlyAndCompleted",
         Leftover::ReadOnlyFile,
         beforeStamina,
         false,
         {endNotFound, test::CopyReadOnlyMessage(fileMark)}},
        {"ReadOnlyAndHoldingALineTheFileLacks",
         Leftover::ReadOnlyFile,
         file + "2 = RetiredWidget\n",
         false,
         {endNotFound, test::CopyHoldsMoreMessage(fileMark)}},
        {"Folder", Leftover::Folder, "", false, {endNotFound, test::CopyNotAFileMessage(fileMark)}},
#ifdef _WIN32
        {"HeldByAnotherProgram",
         Leftover::HeldFile,
         file,
         false,
         {endNotFound, test::CopyUnreadableMessage(fileMark)}},
#endif
    };
    return cases;
}

class IniLeftCopy : public testing::TestWithParam<LeftCopyCase> {};

TEST_P(IniLeftCopy, BlocksTheWriteOnlyWhenItHoldsTextTheFileLacks) {
    const LeftCopyCase& c = GetParam();
    test::TestEnvironment environment;
    const std::string file = PlayersFile();
    environment.WriteIni(file);
    const fs::path copy = environment.IniPath().string() + ".backup";
    if (c.kind == Leftover::Folder) {
        fs::create_directories(copy);
        test::WriteFile(copy / "kept.txt", "kept");
    } else {
        test::WriteFile(copy, c.copy);
    }
    if (c.kind == Leftover::ReadOnlyFile) {
        SetReadOnly(copy, true);
    }
    Plugin::OpenLog();
    {
#ifdef _WIN32
        std::optional<platform::File> holder;
        if (c.kind == Leftover::HeldFile) {
            holder.emplace(::_fsopen(copy.string().c_str(), "rb", _SH_DENYRW));
            ASSERT_TRUE(*holder);
        }
#endif
        Config config;
    }
    const std::string path = Config::GetConfigFilePath();
    std::vector<std::string> expectedLog;
    for (const std::string& line : c.log) {
        expectedLog.push_back(WithPath(line, path));
    }
    EXPECT_EQ(environment.LogMessages(), expectedLog);
    EXPECT_TRUE(environment.ReadIni() == (c.written ? WithEnd(file) : file))
        << environment.ReadIni();
    if (c.written) {
        EXPECT_FALSE(fs::exists(copy));
    } else if (c.kind == Leftover::Folder) {
        EXPECT_EQ(test::ReadFile(copy / "kept.txt"), "kept");
    } else {
        EXPECT_TRUE(test::ReadFile(copy) == c.copy);
    }
    if (c.kind == Leftover::ReadOnlyFile) {
        EXPECT_TRUE(platform::IsReadOnlyFile(copy.string().c_str()));
        SetReadOnly(copy, false);
    }
    fs::remove_all(copy);
}

INSTANTIATE_TEST_SUITE_P(Copies, IniLeftCopy, testing::ValuesIn(LeftCopyCases()),
                         [](const testing::TestParamInfo<LeftCopyCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
