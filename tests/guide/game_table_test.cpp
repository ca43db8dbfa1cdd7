// host/README.md's table of the game's operations against the table itself: every entry, at its
// offset, in order.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/game_table.h"

namespace {

struct Row {
    std::size_t offset;
    std::string name;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.offset << " " << row.name;
}

// The rows of the table that lists the entries, the one headed "| offset | entry |": each
// "| OFFSET | `Name(...)` | ...", up to the table's end.
std::vector<Row> GuideRows() {
    std::ifstream guide(VEILORA_HOST_GUIDE);
    const std::regex row(R"(^\| *([0-9]+) \| `([A-Za-z]+)[(`])");
    std::vector<Row> rows;
    bool inTable = false;
    std::smatch match;
    for (std::string line; std::getline(guide, line);) {
        if (line.starts_with("| offset | entry |")) {
            inTable = true;
        } else if (inTable && !line.starts_with("|")) {
            break;
        } else if (inTable && std::regex_search(line, match, row)) {
            rows.push_back({std::stoul(match[1]), match[2]});
        }
    }
    return rows;
}

TEST(HostGuide, TableOfTheGamesOperationsListsEveryEntryAtItsOffset) {
    std::vector<Row> expected = {{offsetof(GameTable, runtimeVersion), "runtimeVersion"}};
    for (const GameTableEntry& entry : gameTableEntries) {
        expected.push_back({entry.offset, entry.name});
    }
    EXPECT_EQ(GuideRows(), expected)
        << "host/README.md's table of the game's operations must list every entry of "
           "host/game_table.h, at its offset and in order";
}

}  // namespace
