// The guides' words about the code held to the code: every count of the natives, the handlers and
// the game table's bytes they give, the names of the natives, and every list of the game's
// objects the plug-in confirms. A ninth native, a fourth confirmed object or a reworded count with
// a stale guide fails here, naming the guide, the line and what it must say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/log_catalogue.h"
#include "host/game_1_5_97/constants.h"
#include "host/game_table.h"
#include "host/script_functions.h"
#include "sim/script_registry.h"
#include "sim/ui_natives.h"
#include "tests/support/confirmed_objects.h"
#include "tests/support/running_plugin.h"

namespace {

struct Guide {
    std::string name;
    std::vector<std::string> lines;
};

Guide Read(const std::string& name, const char* path) {
    Guide guide{name, {}};
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        guide.lines.push_back(line);
    }
    return guide;
}

std::vector<Guide> Guides() {
    return {Read("README.md", VEILORA_PLAYERS_GUIDE), Read("host/README.md", VEILORA_HOST_GUIDE)};
}

// A number as the guides write it: in digits, or in words up to twenty.
std::optional<std::size_t> Number(const std::string& word) {
    static const std::map<std::string, std::size_t> words = {
        {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},      {"five", 5},
        {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},      {"ten", 10},
        {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14}, {"fifteen", 15},
        {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20}};
    if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos) {
        return std::stoul(word);
    }
    const auto found = words.find(word);
    return found == words.end() ? std::nullopt : std::optional(found->second);
}

// The guide's blocks: the lines between blank lines, each a paragraph, an item of a list or a
// table, joined into one text with the number of its first line.
struct Block {
    std::size_t line;
    std::string text;
    std::vector<std::size_t> starts;  // where each of its lines begins in `text`

    std::size_t LineAt(std::size_t position) const {
        return line +
               static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), position) -
                                        starts.begin()) -
               1;
    }
};

std::vector<Block> Blocks(const Guide& guide) {
    std::vector<Block> blocks;
    bool open = false;
    for (std::size_t i = 0; i < guide.lines.size(); ++i) {
        const std::string& line = guide.lines[i];
        if (line.find_first_not_of(' ') == std::string::npos) {
            open = false;
        } else if (!open || line.starts_with("- ")) {
            blocks.push_back({i + 1, line, {0}});
            open = true;
        } else {
            Block& block = blocks.back();
            block.text += ' ';
            block.starts.push_back(block.text.size());
            block.text += line.substr(line.find_first_not_of(' '));
        }
    }
    return blocks;
}

// What the plug-in and the simulated game register, asked of them as the game asks.
class GuideCounts : public test::RunningPlugin {
protected:
    std::vector<std::string> PluginNatives() {
        Start();
        std::vector<std::string> names;
        for (const NativeFunction& native : game.functions.List("UI")) {
            if (!sim::IsGameUiNative(native)) {
                names.emplace_back(native.name);
            }
        }
        return names;
    }
    // The setters among them: the natives that answer nothing.
    std::vector<std::string> PluginSetters() {
        Start();
        std::vector<std::string> names;
        for (const NativeFunction& native : game.functions.List("UI")) {
            if (!sim::IsGameUiNative(native) && native.resultType == ScriptType::none) {
                names.emplace_back(native.name);
            }
        }
        return names;
    }
    std::size_t GameNatives() {
        sim::ScriptRegistry registry(game.heap);
        sim::AddGameUiNatives(registry, game.heap);
        const std::size_t count = registry.List("UI").size();
        registry.Clear();
        return count;
    }
};

TEST_F(GuideCounts, EveryCountTheGuidesGiveIsTheCodes) {
    const std::size_t natives = PluginNatives().size();
    ASSERT_GT(natives, 0u);
    struct Count {
        std::regex phrase;  // its first group is the number
        std::size_t value;
        std::string what;
    };
    const std::vector<Count> counts = {
        {std::regex(R"(\b(\w+) `UI` (?:script )?functions\b)"), natives,
         "the natives the plug-in registers (papyrus/ui_overrides.cpp)"},
        {std::regex(R"(\btook all (\w+)\b)"), natives,
         "the natives the plug-in registers (papyrus/ui_overrides.cpp)"},
        {std::regex(R"(\b(\w+) `NativeFunction` records\b)"), natives,
         "the natives the plug-in registers (papyrus/ui_overrides.cpp)"},
        {std::regex(R"(`RegisterUiOverrides`, (\w+) times\b)"), natives,
         "the natives the plug-in registers (papyrus/ui_overrides.cpp)"},
        {std::regex(R"(\bgame's own (\w+) `UI` natives\b)"), GameNatives(),
         "the simulated game's own natives (sim/ui_natives.cpp)"},
        {std::regex(R"(\b(\w+) (?:control )?handlers\b)"),
         game_1_5_97::player_controls::handlerCount,
         "player_controls::handlerCount (host/game_1_5_97/constants.h)"},
        {std::regex(R"(\bSize (\w+) bytes\b)"), sizeof(GameTable),
         "sizeof(GameTable) (host/game_table.h)"},
    };
    std::map<const Count*, std::size_t> found;
    for (const Guide& guide : Guides()) {
        ASSERT_FALSE(guide.lines.empty()) << "cannot read " << guide.name;
        for (const Block& block : Blocks(guide)) {
            for (const Count& count : counts) {
                const std::string& text = block.text;
                for (auto match = std::sregex_iterator(text.begin(), text.end(), count.phrase);
                     match != std::sregex_iterator(); ++match) {
                    const std::optional<std::size_t> said = Number((*match)[1]);
                    if (!said) {
                        continue;
                    }
                    ++found[&count];
                    EXPECT_EQ(*said, count.value)
                        << guide.name << ":"
                        << block.LineAt(static_cast<std::size_t>(match->position())) << " says \""
                        << match->str() << "\", but " << count.what << " is " << count.value
                        << ": mend the guide";
                }
            }
        }
    }
    // A phrase the guides no longer use checks nothing: its pattern here follows the new words.
    for (const Count& count : counts) {
        EXPECT_GT(found[&count], 0u)
            << "the guides give " << count.what << " in none of the words this test reads";
    }
}

// host/README.md names every native of the record and of the table of signatures, in order.
TEST_F(GuideCounts, TheHostGuideNamesEveryNativeInOrder) {
    const std::vector<std::string> natives = PluginNatives();
    const Guide guide = Read("host/README.md", VEILORA_HOST_GUIDE);
    const std::regex quoted(R"re("(\w+)")re");
    const std::regex signatureRow(R"(^\| `(\w+)` \| `)");
    std::optional<std::size_t> recordLine;
    std::vector<std::string> inRecord;
    std::vector<std::string> signed_;
    for (std::size_t i = 0; i < guide.lines.size(); ++i) {
        const std::string& line = guide.lines[i];
        std::smatch match;
        if (line.starts_with("| 0 | `name` | `const char*` |")) {
            recordLine = i + 1;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), quoted);
                 it != std::sregex_iterator(); ++it) {
                inRecord.push_back((*it)[1]);
            }
        } else if (std::regex_search(line, match, signatureRow) &&
                   line.find("StaticFunctionTag*") != std::string::npos) {
            signed_.push_back(match[1]);
        }
    }
    ASSERT_TRUE(recordLine) << "host/README.md has no row of NativeFunction's name";
    EXPECT_EQ(inRecord, natives) << "host/README.md:" << *recordLine
                                 << " must name the natives papyrus/ui_overrides.cpp registers, "
                                    "in its order";
    EXPECT_EQ(signed_, natives) << "host/README.md's table of the natives' signatures must list "
                                   "the natives papyrus/ui_overrides.cpp registers, in its order";
}

// The player's guide names every setter whose writes to a hidden scale are dropped, in the
// order the plug-in registers them: a new setter that scripts could show a hidden element with
// is not left out of what the player reads.
TEST_F(GuideCounts, ThePlayersGuideNamesEverySetterItDrops) {
    const std::vector<std::string> setters = PluginSetters();
    ASSERT_FALSE(setters.empty());
    const Guide guide = Read("README.md", VEILORA_PLAYERS_GUIDE);
    const std::regex named(R"(`UI\.(\w+)`)");
    for (const Block& block : Blocks(guide)) {
        if (block.text.find("drops every script's write") == std::string::npos) {
            continue;
        }
        std::vector<std::string> listed;
        for (auto it = std::sregex_iterator(block.text.begin(), block.text.end(), named);
             it != std::sregex_iterator(); ++it) {
            listed.push_back((*it)[1]);
        }
        EXPECT_EQ(listed, setters) << "README.md:" << block.line
                                   << " must name each setter papyrus/ui_overrides.cpp registers, "
                                      "in its order, as `UI.NAME`";
        return;
    }
    FAIL() << "README.md no longer says which setters' writes it drops (\"drops every script's "
              "write\"): say it again, naming each setter";
}

// Wherever a guide lists the objects the plug-in confirms (a paragraph, a list or a table that
// gives the handlers' count beside the HUD menu), it names each of them as the log line does.
TEST(Guides, EveryListOfTheConfirmedObjectsNamesEachOfThem) {
    const std::vector<std::string> objects = test::ConfirmedObjects();
    ASSERT_GE(objects.size(), 2u) << Plugin::logLines.gameObjectsConfirmed.format;
    const std::regex listing(R"(\b\d+ handlers\b.*\bHUD menu\b|\bHUD menu\b.*\b\d+ handlers\b)");
    std::map<std::string, std::size_t> lists;
    for (const Guide& guide : Guides()) {
        ASSERT_FALSE(guide.lines.empty()) << "cannot read " << guide.name;
        for (const Block& block : Blocks(guide)) {
            std::smatch match;
            if (!std::regex_search(block.text, match, listing)) {
                continue;
            }
            ++lists[guide.name];
            const std::size_t line = block.LineAt(static_cast<std::size_t>(match.position()));
            for (const std::string& object : objects) {
                EXPECT_NE(block.text.find(object), std::string::npos)
                    << guide.name << ":" << line << " lists the game objects Veilora "
                    << "confirms without \"" << object << "\" (core/log_catalogue.h, "
                    << "gameObjectsConfirmed): name it there as the log line does";
            }
        }
    }
    // The status and the errors of the player's guide; the check table and the confirmation of
    // the host's.
    EXPECT_GE(lists["README.md"], 2u);
    EXPECT_GE(lists["host/README.md"], 2u);
}

}  // namespace
