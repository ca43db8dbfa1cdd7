/*
 * Checks how a `Config` built on a prepared game folder reads the INI file, what it logs and
 * whether it rewrites the file. A test sets up an `InstalledGame`, usually writes a text through
 * it, and builds the `Config` in an inner block, so that it is gone before the log, the time stamp
 * and the bytes are compared. Expected texts and messages are derived from `DefaultSections()`
 * through the small helpers that edit a copy of it. The game has to exist before the `Config`,
 * since it makes the folder and opens the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "config/config.h"
#include "core/log.h"
#include "tests/support/ini_text.h"
#include "tests/support/test_environment.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

namespace fs = std::filesystem;
using Plugin::Config;
using test::DefaultSections;
using test::IniSection;
using test::IniText;
using test::InvalidMessage;
using test::NotFoundMessages;

// A fresh game with the plug-in's folder in place, as an installed game has it, and a fresh log.
class InstalledGame {
public:
    InstalledGame() {
        fs::create_directories(environment.IniPath().parent_path());
        Plugin::OpenLog();
    }

    // Writes the file and dates it an hour back, so that any later write shows.
    void WriteIni(const std::string& content) {
        // The file has to exist before it is dated: `fs::last_write_time` throws on a missing one.
        environment.WriteIni(content);
        Age();
    }
    void Age() {
        // Counted from the file's own stamp, not from a clock, and kept so that `Written()` can
        // compare against it.
        agedTime = fs::last_write_time(environment.IniPath()) - std::chrono::hours(1);
        fs::last_write_time(environment.IniPath(), agedTime);
    }
    // Means something only after `Age()` has run on the file. A rewrite with the same bytes counts
    // as well, which comparing the content would miss.
    bool Written() const { return fs::last_write_time(environment.IniPath()) != agedTime; }

    std::string ReadIni() const { return environment.ReadIni(); }
    fs::path IniPath() const { return environment.IniPath(); }
    std::vector<std::string> Messages() const { return environment.LogMessages(); }

private:
    test::TestEnvironment environment;
    fs::file_time_type agedTime;
};

// Works on its own copy, so the caller's list is unchanged. Names must match exactly, letter case
// included; a name that is not found gives the list back as it was, without an error.
std::vector<IniSection> WithValue(std::vector<IniSection> sections, const std::string& section,
                                  const std::string& key, const std::string& text) {
    for (IniSection& s : sections) {
        for (auto& [k, value] : s.keys) {
            if (s.name == section && k == key) {
                value = text;
            }
        }
    }
    return sections;
}

// Leaves the options a start should report as missing once the file supplies the named one. The
// section stays even if it loses its last key.
std::vector<IniSection> Without(std::vector<IniSection> sections, const std::string& section,
                                const std::string& key) {
    for (IniSection& s : sections) {
        if (s.name == section) {
            std::erase_if(s.keys, [&](const auto& entry) { return entry.first == key; });
        }
    }
    return sections;
}

// Every registered option with its default, and an empty "Custom" section.
std::string CompleteIni(const std::vector<IniSection>& sections = DefaultSections(),
                        const std::string& customLines = "") {
    // The header is written even without custom lines: a file lacking `[Custom]` is written back,
    // which would upset the tests that expect no write.
    return IniText(sections, false, "\n") + "\n[Custom]\n" + customLines;
}

TEST(IniFile, FirstUseWritesEveryDefaultAndASecondStartLeavesItAlone) {
    InstalledGame game;
    {
        Config config;
        EXPECT_TRUE(config.IsComplete());
    }
    EXPECT_EQ(game.Messages(), NotFoundMessages(DefaultSections()));
    const std::string firstUse = test::FirstStartText();
    // Checks the expected text against a separate line count before the file is compared with it.
    // The cast avoids comparing signed with unsigned.
    EXPECT_EQ(static_cast<std::size_t>(std::count(firstUse.begin(), firstUse.end(), '\n')),
              test::FirstStartLineCount());
    EXPECT_EQ(game.ReadIni(), firstUse);

    // The plug-in wrote this file, so no stamp has been noted yet; without this call `Written()`
    // would be true whatever the second start does.
    game.Age();
    // The log is not opened anew, so an equal list afterwards means that the second start added no
    // message.
    const auto firstMessages = game.Messages();
    {
        Config config;
        EXPECT_TRUE(config.IsComplete());
    }
    EXPECT_EQ(game.Messages(), firstMessages);
    EXPECT_FALSE(game.Written());
    EXPECT_EQ(game.ReadIni(), firstUse);
}

TEST(IniFile, AnEmptyFileIsFilledLikeAMissingOne) {
    InstalledGame game;
    game.WriteIni("");
    { Config config; }
    EXPECT_EQ(game.Messages(), NotFoundMessages(DefaultSections()));
    EXPECT_EQ(game.ReadIni(), IniText(DefaultSections(), true));
}

TEST(IniFile, MissingKeysAreAddedAfterThoseOfTheFile) {
    const auto defaults = DefaultSections();
    IniSection hud = defaults[1];
    hud.keys[0].second = "no";
    // The file's own section comes first, then the missing ones in their default order: HUD, which
    // is second among the defaults, moves ahead of the first.
    const std::vector<IniSection> rewritten = {hud, defaults[0], defaults[2]};

    for (const std::string signature : {"", "\xEF\xBB\xBF"}) {
        InstalledGame game;
        game.WriteIni(signature + "[HUD]\nHideHealth = no\n");
        {
            Config config;
            // The default is yes, so false can only come from the file. In the second round it
            // also shows that the signature does not hide the `[HUD]` header behind it.
            EXPECT_FALSE(config.GetBool("HUD", "HideHealth"));
        }
        EXPECT_EQ(game.Messages(), NotFoundMessages(Without(defaults, "HUD", "HideHealth")));
        // The signature stays only where the file had one; the added lines end as the
        // player's do.
        EXPECT_EQ(game.ReadIni(), signature + IniText(rewritten, true, "\n"))
            << "signature of " << signature.size() << " bytes";
    }
}

TEST(IniFile, NamesMatchInAnyCase) {
    InstalledGame game;
    game.WriteIni("[hud]\nhidehealth = no\n[TAVREL]\nsTaRt = starting\n");
    {
        Config config;
        EXPECT_FALSE(config.GetBool("HUD", "HideHealth"));
        // The lower-case value is matched too and returned in its registered spelling with the
        // prefix. The default would give "PlayerAnimationStart".
        EXPECT_EQ(config.GetString("Tavrel", "Start"), "PlayerAnimationStarting");
    }
    const auto defaults = DefaultSections();
    EXPECT_EQ(game.Messages(),
              NotFoundMessages(Without(Without(defaults, "HUD", "HideHealth"), "Tavrel", "Start")));

    // The missing keys join the sections as the file spells them.
    IniSection hud = defaults[1];
    hud.name = "hud";
    hud.keys[0] = {"hidehealth", "no"};
    const IniSection tavrel = {"TAVREL", {{"sTaRt", "starting"}, {"End", "Ending"}}};
    // The player's two sections had no blank line between them and get none; the gap comes only
    // before the appended part.
    EXPECT_EQ(game.ReadIni(), IniText({hud}, false, "\n") + IniText({tavrel}, false, "\n") +
                                  "\n\n" + IniText({defaults[2]}, true, "\n"));
}

struct ValueCase {
    std::string section;
    std::string key;
    std::string text;
    std::string defaultText;
    bool invalid;
    // The alternative held also picks the getter to call. A string literal lands in `std::string`,
    // not `bool`, under the C++20 conversion rules of `std::variant`.
    std::variant<bool, std::string> result;
};

TEST(IniFile, InvalidValuesFallBackToTheirDefaultsAndStayInTheFile) {
    // "PlayerAnimationStart" is what the getter returns, not what the file may hold. It is
    // rejected, yet the default "Start" yields the same string, so only the log message tells the
    // two apart.
    const ValueCase cases[] = {
        {"HUD", "HideHealth", "maybe", "yes", true, true},
        {"Controls", "DisableMovement", "", "no", true, false},
        {"Controls", "DisableSprint", "No", "yes", false, false},
        {"Tavrel", "Start", "Starting", "Start", false, "PlayerAnimationStarting"},
        {"Tavrel", "Start", "PlayerAnimationStart", "Start", true, "PlayerAnimationStart"},
        {"Tavrel", "End", "end", "Ending", false, "PlayerAnimationEnd"},
    };
    for (const ValueCase& c : cases) {
        const std::string what = c.section + ":" + c.key + " = " + c.text;
        InstalledGame game;
        // With all other options present, the changed value is the one thing that could cause a
        // message or a write.
        const std::string content =
            CompleteIni(WithValue(DefaultSections(), c.section, c.key, c.text));
        game.WriteIni(content);
        {
            Config config;
            if (std::holds_alternative<bool>(c.result)) {
                EXPECT_EQ(config.GetBool(c.section, c.key), std::get<bool>(c.result)) << what;
            } else {
                EXPECT_EQ(config.GetString(c.section, c.key), std::get<std::string>(c.result))
                    << what;
            }
        }
        const auto expected =
            c.invalid ? std::vector<std::string>{InvalidMessage(c.section, c.key, c.defaultText)}
                      : std::vector<std::string>{};
        EXPECT_EQ(game.Messages(), expected) << what;
        EXPECT_FALSE(game.Written()) << what;
        EXPECT_EQ(game.ReadIni(), content) << what;
    }
}

template <typename Expected>
bool Is(const Config::ConfigError& error) {
    // The pointer form of the cast yields null on a mismatch instead of throwing. Types derived
    // from `Expected` match as well.
    return dynamic_cast<const Expected*>(&error) != nullptr;
}

struct CustomCase {
    std::string lines;
    std::vector<std::string> elements;
};

TEST(IniFile, CustomElementsAreTheUnbrokenRunFromOne) {
    // In the first case key 3 is missing, so the run is 1, 2 and "4 = D" is ignored. An empty
    // value ends the run like a missing key: "1 =" leaves nothing, though 2 has a value.
    const CustomCase cases[] = {
        {"1 = HUDMovieBaseInstance.A\n2 = B\n4 = D\n", {"HUDMovieBaseInstance.A", "B"}},
        {"1 = A\n2 = B\n3 = C\n", {"A", "B", "C"}},
        {"1 =   Kept As Written  \n", {"Kept As Written"}},
        {"1 =\n2 = B\n", {}},
        {"2 = B\n3 = C\n", {}},
        {"Element = A\n", {}},
    };
    for (const CustomCase& c : cases) {
        InstalledGame game;
        game.WriteIni(CompleteIni(DefaultSections(), c.lines));
        {
            Config config;
            std::vector<std::string> elements;
            for (std::size_t n = 1; n <= c.elements.size(); ++n) {
                elements.push_back(config.GetString("Custom", std::to_string(n)));
            }
            EXPECT_EQ(elements, c.elements) << c.lines;

            // The list ends with the first failed lookup, as the HUD manager reads it.
            const std::string next = std::to_string(c.elements.size() + 1);
            try {
                config.GetString("Custom", next);
                // Reached only if the lookup did not throw, that is, if the run is longer than
                // expected.
                ADD_FAILURE() << next << " found in " << c.lines;
            } catch (const Config::ConfigError& error) {
                // With no elements the section itself counts as missing, although its header is in
                // the file. After A and B, looking up "3" fails on the option instead.
                EXPECT_TRUE(c.elements.empty() ? Is<Config::SectionError>(error)
                                               : Is<Config::OptionError>(error))
                    << error.what();
            }

            const auto& order = config.SectionOrder();
            // Fatal on a mismatch, because `order[3]` is read next. The empty section is still
            // listed, after the three registered ones.
            ASSERT_EQ(order.size(), 4u) << c.lines;
            EXPECT_EQ(order[3].name, "Custom");
            std::vector<std::string> keys;
            for (std::size_t n = 1; n <= c.elements.size(); ++n) {
                keys.push_back(std::to_string(n));
            }
            EXPECT_EQ(order[3].keys, keys) << c.lines;
            EXPECT_TRUE(config.IsComplete());
        }
        // Custom elements are never reported and never cause a write.
        EXPECT_EQ(game.Messages(), std::vector<std::string>{}) << c.lines;
        EXPECT_FALSE(game.Written()) << c.lines;
    }
}

TEST(IniFile, ADeletedCustomSectionIsWrittenBackWithItsComment) {
    auto sections = DefaultSections();
    sections.push_back({"Other", {{"Key", "Value"}}});
    InstalledGame game;
    // The registered options are all there, so the absent `[Custom]` is the sole reason for the
    // write, and the log stays empty.
    game.WriteIni(IniText(sections, false));
    {
        Config config;
        // Neither "Other" nor the absent "Custom" is listed; a bare `[Custom]` header would make
        // it four.
        EXPECT_EQ(config.SectionOrder().size(), 3u);
    }
    EXPECT_EQ(game.Messages(), std::vector<std::string>{});
    // What the plug-in does not know survives the rewrite.
    EXPECT_EQ(game.ReadIni(), IniText(sections, true));
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_MEMORY__)
#define VEILORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
// The feature test sits in an `#if` of its own, as a preprocessor without `__has_feature` could
// not parse the call even in a condition joined by `&&`.
#define VEILORA_SANITIZED 1
#endif
#endif

#ifndef _WIN32
// Caps the address space for its scope, so that a huge allocation fails whatever the kernel's
// overcommit policy is.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_AS, &saved);
        rlimit capped = saved;
        // Only the soft limit is lowered, so the destructor may raise it again without privileges.
        // It is held to the hard limit, since a soft limit above that is refused.
        capped.rlim_cur = std::min<rlim_t>(bytes, saved.rlim_max);
        ::setrlimit(RLIMIT_AS, &capped);
    }
    // A copy's destructor would lift the cap while the original is still in scope.
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;
    ~AddressSpaceCap() { ::setrlimit(RLIMIT_AS, &saved); }

private:
    rlimit saved{};
};
#endif

TEST(IniFile, AFileThatCannotBeReadKeepsThePlayersSettings) {
#ifdef VEILORA_SANITIZED
    GTEST_SKIP() << "sanitizers reserve address space and abort on huge allocations";
#else
    // A sparse file whose content cannot be loaded: on Windows its size overflows the C
    // runtime's long; natively the memory for it cannot be had.
#ifdef _WIN32
    constexpr std::uintmax_t size = std::uintmax_t{6} << 30;
#else
    // 2^40 bytes, sixteen times the 2^36 that the cap below allows, so a buffer for the whole file
    // cannot be had.
    constexpr std::uintmax_t size = std::uintmax_t{1} << 40;
    const AddressSpaceCap cap(rlim_t{64} << 30);
#endif
    InstalledGame game;
    game.WriteIni("[HUD]\nHideHealth = no\n");
    // Growing the file keeps its first bytes, so "HideHealth = no" is still at the start.
    fs::resize_file(game.IniPath(), size);
    // Resizing changed the time stamp, so it is set back again.
    game.Age();
    {
        Config config;
        // The file says no; true is the default, taken because nothing could be loaded.
        EXPECT_TRUE(config.GetBool("HUD", "HideHealth"));
        EXPECT_TRUE(config.IsComplete());
    }
    // The one line of the cause: the keys the file may hold are not reported as missing.
    EXPECT_EQ(game.Messages(),
              std::vector<std::string>{test::CannotBeReadMessage(Config::GetConfigFilePath())});
    EXPECT_FALSE(game.Written());
    EXPECT_EQ(fs::file_size(game.IniPath()), size);
#endif
}

}  // namespace
