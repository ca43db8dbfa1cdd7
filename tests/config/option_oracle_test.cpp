// The oracle of the options in tests/support/player_options.h against the plug-in's option table
// and against the player's guide. A new, renamed or changed option fails here first, with what
// to write in the oracle and in README.md. The unit tests that take the options from the oracle
// are skipped meanwhile (tests/support/option_oracle_verdict.cpp), and so are the scenario,
// check and release tests that expand its files; once the oracle holds the option, the tests
// whose outputs show the whole file fail until those outputs are accepted, and a new "HUD" key
// fails HudTables.* until the simulated movie has its elements.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/option_oracle.h"
#include "tests/support/player_options.h"

namespace {

TEST(OptionOracle, NamesEveryOptionOfTheTableWithItsDefaultInItsOrder) {
    EXPECT_EQ(test::OracleDifferences(), "")
        << "The plug-in's option table and the tests' oracle of the options differ. If the table "
           "is right, write each option into tests/support/player_options.h (and README.md) as "
           "the player sees it.";
}

std::string Guide() {
    std::ifstream file(VEILORA_GUIDE, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text under the heading that starts with `heading`, up to the next heading; "" without it.
std::string Part(const std::string& guide, const std::string& heading) {
    const std::size_t start = guide.find("\n" + heading);
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t end = guide.find("\n#", start + 1);
    return guide.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

struct GuideRow {
    std::string key;
    std::string defaultText;
    std::vector<std::string> elements;  // the words between backquotes of the last column
};

// The rows "| `KEY` | `DEFAULT` | ... |" of the option table in `part`.
std::vector<GuideRow> OptionRows(const std::string& part) {
    std::vector<GuideRow> rows;
    std::istringstream lines(part);
    const std::regex row(R"(^\| `([^`]*)` \| `([^`]*)` \|(.*)\|$)");
    const std::regex quoted("`([^`]*)`");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) {
            continue;
        }
        GuideRow guideRow{match[1], match[2], {}};
        const std::string rest = match[3];
        const std::size_t lastColumn = rest.rfind('|');
        const std::string elements =
            lastColumn == std::string::npos ? "" : rest.substr(lastColumn + 1);
        for (auto word = std::sregex_iterator(elements.begin(), elements.end(), quoted);
             word != std::sregex_iterator(); ++word) {
            guideRow.elements.push_back((*word)[1]);
        }
        rows.push_back(guideRow);
    }
    return rows;
}

TEST(OptionOracle, IsWhatThePlayersGuideShows) {
    const std::string guide = Guide();
    ASSERT_FALSE(guide.empty()) << "cannot read " << VEILORA_GUIDE;

    for (const test::PlayerSection& section : test::PlayerSections()) {
        SCOPED_TRACE("README.md, the table of [" + section.name + "]");
        const std::vector<GuideRow> rows = OptionRows(Part(guide, "#### `[" + section.name + "]`"));
        ASSERT_EQ(rows.size(), section.options.size()) << "a row for each option of the oracle";
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const test::PlayerOption& option = section.options[index];
            EXPECT_EQ(rows[index].key, option.key);
            EXPECT_EQ(rows[index].defaultText, option.defaultText) << option.key;
            if (section.name == "HUD") {
                EXPECT_EQ(rows[index].elements, option.elements) << option.key;
            }
        }
    }

    const std::string firstStart = "The file Veilora writes at its first start";
    const std::size_t block = guide.find("```ini\n", guide.find(firstStart));
    ASSERT_NE(block, std::string::npos) << "README.md shows no file after \"" << firstStart << "\"";
    const std::size_t start = block + std::string("```ini\n").size();
    EXPECT_EQ(guide.substr(start, guide.find("```", start) - start), test::FirstStartText("\n"))
        << "README.md's first-start file, against tests/support/player_options.h";

    std::smatch count;
    ASSERT_TRUE(std::regex_search(guide, count, std::regex(R"(for each of the (\d+) keys)")));
    EXPECT_EQ(std::stoul(count[1]), test::OptionCount())
        << "README.md's count of the \"not found\" lines of a first start";
}

}  // namespace
