/*
 * Measures how far a name is from each candidate in single-letter edits, with ASCII letter case
 * ignored, and returns the closest one within a limit drawn from the name's length.
 */
#include "tools/veilora-sim/check/suggestion.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Levenshtein distance: insertions, deletions and substitutions, each costing one.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the distance table is enough: before each pass row[j] holds the distance for one
    // letter less of a, and diagonal saves the value to the upper left before it is overwritten.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t substitution =
                diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string> NearestName(std::string_view name,
                                       std::span<const std::string> candidates) {
    // The division rounds down: 7 letters allow 1 edit, 8 allow 2, 40 are held at 3. Since best
    // starts one above the limit, a farther candidate cannot win, and of equally near ones the
    // first stays.
    const std::size_t allowed = std::clamp<std::size_t>(name.size() / 4, 1, 3);
    std::optional<std::string> nearest;
    std::size_t best = allowed + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(name, candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}
