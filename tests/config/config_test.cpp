/*
 * Checks the configuration as it stands with no INI file: the default values and their order, the
 * errors of failed lookups, and the path where the file is looked for. The expected sections come
 * from the shared test tables, so they follow the table of options. Each test makes its
 * environment first, because the configuration and its path depend on the game folder in force.
 * Failed lookups run from a table that pairs a call with the type and message of its error.
 */
#include "config/config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/option.h"
#include "tests/support/ini_text.h"
#include "tests/support/test_environment.h"

#ifndef _WIN32
#include "sim/shell.h"
#endif

namespace {

using Plugin::Config;
using test::TestEnvironment;

TEST(Config, HoldsTheDefaultsWithoutAnIniFile) {
    TestEnvironment environment;
    Config config;

    EXPECT_TRUE(config.IsComplete());
    EXPECT_EQ(config.GetString("Tavrel", "Start"), "PlayerAnimationStart");
    EXPECT_EQ(config.GetString("Tavrel", "End"), "PlayerAnimationEnding");
    // The default is kept as the file would spell it, while the string lookup returns it with a
    // prefix: "Ending" is read as "PlayerAnimationEnding".
    EXPECT_EQ(config.GetOption("Tavrel", "End").defaultValue, "Ending");
    const auto expected = test::DefaultSections();
    for (const test::IniSection& section : expected) {
        // The values of this section are strings, checked above; a boolean lookup on them would
        // throw.
        if (section.name == "Tavrel") {
            continue;
        }
        for (const auto& [key, text] : section.keys) {
            EXPECT_EQ(config.GetBool(section.name, key), text == "yes")
                << section.name << ":" << key;
        }
    }

    const auto& order = config.SectionOrder();
    // A fatal assertion, since the loop below indexes both lists by the same position.
    ASSERT_EQ(order.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(order[i].name, expected[i].name);
        std::vector<std::string> keys;
        for (const auto& [key, text] : expected[i].keys) {
            keys.push_back(key);
        }
        EXPECT_EQ(order[i].keys, keys);
    }
}

template <typename Expected>
bool Is(const Config::ConfigError& error) {
    // Casting the pointer gives null on a mismatch, where casting the reference would throw. An
    // error derived from the expected type passes too.
    return dynamic_cast<const Expected*>(&error) != nullptr;
}

using Lookup = void (*)(Config&, const std::string& section, const std::string& key);
// Lambdas without captures convert to plain function pointers, which gives the three lookups one
// signature for the table; their results are dropped, as only the throw matters.
const Lookup getOption = [](Config& c, const std::string& s, const std::string& k) {
    c.GetOption(s, k);
};
const Lookup getBool = [](Config& c, const std::string& s, const std::string& k) {
    c.GetBool(s, k);
};
const Lookup getString = [](Config& c, const std::string& s, const std::string& k) {
    c.GetString(s, k);
};

struct LookupCase {
    Lookup lookup;
    std::string section;
    std::string key;
    bool (*isExpectedError)(const Config::ConfigError&);
    const char* message;
};

TEST(Config, FailedLookupsNameWhatIsMissing) {
    TestEnvironment environment;
    Config config;

    // Names must match exactly: a change of case or a trailing space is enough to miss. The
    // section is looked up first, so "Hud" is reported although its key exists under "HUD".
    const LookupCase cases[] = {
        {getOption, "Hud", "HideHealth", &Is<Config::SectionError>, "Invalid section: Hud"},
        {getOption, "HUD", "hidehealth", &Is<Config::OptionError>, "Invalid option: hidehealth"},
        {getBool, "HUD", "HideHealth ", &Is<Config::OptionError>, "Invalid option: HideHealth "},
        {getBool, "Tavrel", "Start", &Is<Config::Option::TypeError>, "Invalid option type."},
        {getString, "HUD", "HideHealth", &Is<Config::Option::TypeError>, "Invalid option type."},
        // No custom elements: the section itself does not exist.
        {getString, "Custom", "1", &Is<Config::SectionError>, "Invalid section: Custom"},
    };
    for (const LookupCase& c : cases) {
        const std::string what = c.section + ":" + c.key;
        try {
            c.lookup(config, c.section, c.key);
            // Reached only when the lookup returned normally.
            ADD_FAILURE() << what << " did not throw";
        } catch (const Config::ConfigError& error) {
            EXPECT_TRUE(c.isExpectedError(error)) << what;
            EXPECT_STREQ(error.what(), c.message) << what;
        }
    }
}

TEST(Config, FilePathIsUnderTheGameFolder) {
    TestEnvironment environment;
    std::string folder = environment.GameFolder().string();
    // The configuration builds its path with backslashes on each platform, so the folder is
    // brought to the same form before comparing.
    std::replace(folder.begin(), folder.end(), '/', '\\');
    EXPECT_EQ(Config::GetConfigFilePath(), folder + "\\Data\\SKSE\\Plugins\\Veilora.ini");
}

#ifndef _WIN32
TEST(Config, FilePathIsRelativeWithoutTheWholeExecutablePath) {
    TestEnvironment environment;
    const std::string program = "/veilora-sim";
    struct Case {
        std::string gameFolder;
        std::string path;
    };
    // The executable's path fits the 260-byte buffer with at most 259 characters.
    const std::string longest(259 - program.size(), 'g');
    // The program's part takes 12 characters, leaving 247. The first folder is a slash and 246
    // letters, 259 with the program, and just fits. The second is one longer, 260 in all, so the
    // path falls back to the relative one, as it does for an empty folder.
    const Case cases[] = {
        {"/" + longest.substr(1), "\\" + longest.substr(1) + "\\Data\\SKSE\\Plugins\\Veilora.ini"},
        {"/" + longest, "Data\\SKSE\\Plugins\\Veilora.ini"},
        {"", "Data\\SKSE\\Plugins\\Veilora.ini"},
    };
    for (const Case& c : cases) {
        sim::Shell::Get().SetGameFolder(c.gameFolder);
        EXPECT_EQ(Config::GetConfigFilePath(), c.path) << c.gameFolder.size();
    }
}
#endif

}  // namespace
