// The log's catalogue against the player's guide, both ways: a reworded line with a stale guide
// fails here, naming README.md and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/log.h"
#include "core/log_catalogue.h"

namespace {

constexpr std::string_view guideName = "README.md";
constexpr std::string_view ellipsis = "\u2026";

std::string Guide() {
    std::ifstream file(VEILORA_PLAYERS_GUIDE, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Shown(const Plugin::LogEntry& entry) {
    return std::string("[") + entry.category + "] " + entry.format;
}

bool IsCategory(std::string_view word) {
    static const std::set<std::string_view> categories = [] {
        std::set<std::string_view> found;
        for (const Plugin::LogEntry& entry : Plugin::logLines.All()) {
            found.insert(entry.category);
        }
        return found;
    }();
    return categories.contains(word);
}

// Every code span of the guide that shows a log line: "[CATEGORY] text", for a category the
// log writes. A bare "[ERROR]" names the category alone.
std::vector<std::string> GuideLogLines(const std::string& guide) {
    std::vector<std::string> lines;
    for (std::size_t open = guide.find('`'); open != std::string::npos;
         open = guide.find('`', open)) {
        const std::size_t close = guide.find('`', open + 1);
        if (close == std::string::npos) {
            break;
        }
        const std::string span = guide.substr(open + 1, close - open - 1);
        open = close + 1;
        const std::size_t categoryEnd = span.find("] ");
        if (span.starts_with('[') && categoryEnd != std::string::npos &&
            IsCategory(std::string_view(span).substr(1, categoryEnd - 1))) {
            lines.push_back(span);
        }
    }
    return lines;
}

// Whether the guide's `shown` stands for a line of `entry`: the line itself, an example of it,
// or its pieces around "…" in order.
bool StandsFor(const std::string& shown, const Plugin::LogEntry& entry) {
    const std::string line = Shown(entry);
    // A line that is all filled in (another failure's own text) stands only for itself, or it
    // would stand for any line of its category.
    if (std::string_view(entry.format) == "%s") {
        return shown == line;
    }
    if (shown == line || Plugin::LogLine::Shows(shown, entry)) {
        return true;
    }
    if (shown.find(ellipsis) == std::string::npos) {
        return false;
    }
    const std::string category = std::string("[") + entry.category + "] ";
    if (!shown.starts_with(category)) {
        return false;
    }
    std::size_t at = category.size();
    std::size_t from = category.size();
    while (from < shown.size()) {
        std::size_t mark = shown.find(ellipsis, from);
        if (mark == std::string::npos) {
            mark = shown.size();
        }
        std::string piece = shown.substr(from, mark - from);
        // Trim the spaces beside an ellipsis.
        piece.erase(0, piece.find_first_not_of(' '));
        piece.erase(piece.find_last_not_of(' ') + 1);
        if (!piece.empty()) {
            const std::size_t found = line.find(piece, at);
            if (found == std::string::npos || (from == category.size() && found != at)) {
                return false;
            }
            at = found + piece.size();
        }
        from = mark + ellipsis.size();
    }
    return true;
}

TEST(LogCatalogue, ListsEveryEntryOnceWithItsCategoryAndText) {
    std::set<std::string> seen;
    for (const Plugin::LogEntry& entry : Plugin::logLines.All()) {
        ASSERT_NE(entry.category, nullptr) << "an entry of LogCatalogue is missing from All()";
        ASSERT_NE(entry.format, nullptr);
        EXPECT_TRUE(seen.insert(Shown(entry)).second)
            << Shown(entry) << " stands twice in LogCatalogue::All(), and another not at all";
    }
}

TEST(PlayersGuide, ShowsEveryLineTheLogWrites) {
    const std::string guide = Guide();
    ASSERT_FALSE(guide.empty()) << "cannot read " << VEILORA_PLAYERS_GUIDE;
    for (const Plugin::LogEntry& entry : Plugin::logLines.All()) {
        EXPECT_NE(guide.find("`" + Shown(entry) + "`"), std::string::npos)
            << guideName << " does not show the log line `" << Shown(entry)
            << "` (core/log_catalogue.h): add it to the guide's tables of the log, or mend the "
               "line the guide shows in its place";
    }
}

TEST(PlayersGuide, ShowsNoLineTheLogDoesNotWrite) {
    const std::string guide = Guide();
    ASSERT_FALSE(guide.empty()) << "cannot read " << VEILORA_PLAYERS_GUIDE;
    const std::vector<std::string> shown = GuideLogLines(guide);
    EXPECT_FALSE(shown.empty());
    const auto catalogue = Plugin::logLines.All();
    for (const std::string& line : shown) {
        EXPECT_TRUE(std::ranges::any_of(
            catalogue, [&](const Plugin::LogEntry& entry) { return StandsFor(line, entry); }))
            << guideName << " shows `" << line
            << "`, which is no line of the log's catalogue (core/log_catalogue.h): the line was "
               "reworded or removed, so mend the guide";
    }
}

// The guide's ways of showing a line, each read as the test reads it.
TEST(PlayersGuide, ReadsALineShownWholeByExampleOrInPieces) {
    const Plugin::LogEntry threads{"TAVREL", "Detected threads: %lu/%lu"};
    const Plugin::LogEntry start{"TAVREL",
                                 "Detected player starting an animation at thread %hhu (%s)."};
    struct Case {
        std::string shown;
        bool standsFor;
    };
    for (const auto& [shown, standsFor] : std::vector<Case>{
             {"[TAVREL] Detected threads: %lu/%lu", true},
             {"[TAVREL] Detected threads: 15/15", true},
             {"[TAVREL] Detected threads: 15/", false},
             {"[WARNING] Detected threads: 15/15", false},
             {"[TAVREL] Detected player starting an animation \u2026", true},
             {"[TAVREL] \u2026 at thread \u2026", true},
             {"[TAVREL] at thread \u2026", false},
             {"[TAVREL] Detected player ending an animation \u2026", false},
         }) {
        EXPECT_EQ(StandsFor(shown, threads) || StandsFor(shown, start), standsFor) << shown;
    }
}

}  // namespace
