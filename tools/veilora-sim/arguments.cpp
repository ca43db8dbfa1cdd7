/*
 * Turns the words of one command into typed values: each reader takes a word by its index and
 * either answers a value or throws through Expected. Numbers go through Parse, which takes the
 * whole word or nothing, and bounded ones through InRange as well. Nothing is kept between calls,
 * so words can be read in any order and more than once. The words are viewed, not owned, and an
 * index is not checked, so it must stay below Count().
 */
#include "arguments.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "sim/game.h"

namespace {

// Quotes are put back around a quoted word, so that the message tells the text "5" from the number
// 5. Because this does not return, callers can dereference an optional right after it.
[[noreturn]] void Expected(const char* what, const Word& word) {
    throw std::invalid_argument(std::string("expected ") + what + ", got " +
                                (word.quoted ? "\"" + word.text + "\"" : word.text));
}

// The whole text as a number of type Number, or nothing.
template <class Number, class... Format>
std::optional<Number> Parse(std::string_view text, Format... format) {
    Number number{};
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), number, format...);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12x"
    // would otherwise read as 12. A number too large for the type, such as 4294967296 for 32 bits,
    // is an error and so gives nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// from_chars takes no prefix even in base 16: it would read the 0 of "0x1F" and stop at the x.
std::string_view WithoutHexPrefix(std::string_view text) {
    return text.starts_with("0x") || text.starts_with("0X") ? text.substr(2) : text;
}

// A quoted word fails even when its digits are in range. `last` must not be negative, since it is
// compared as unsigned.
int InRange(const Word& word, std::optional<std::uint32_t> number, int last, const char* what) {
    if (word.quoted || !number || *number > static_cast<std::uint32_t>(last)) {
        Expected(what, word);
    }
    return static_cast<int>(*number);
}

}  // namespace

std::optional<std::string> Arguments::TextOrNone(std::size_t index) const {
    return words[index].Is("none") ? std::nullopt : std::optional(words[index].text);
}

std::uint32_t Arguments::Hex(std::size_t index) const {
    const Word& word = words[index];
    const auto number = Parse<std::uint32_t>(WithoutHexPrefix(word.text), 16);
    if (word.quoted || !number) {
        Expected("a hexadecimal number", word);
    }
    return *number;
}

std::uint32_t Arguments::Unsigned(std::size_t index) const {
    const Word& word = words[index];
    const std::string_view text = word.text;
    // Digits without a prefix are decimal, so "10" is 10 here but 16 in Hex, and a leading zero
    // does not mean octal.
    const auto number = text.starts_with("0x") || text.starts_with("0X")
                            ? Parse<std::uint32_t>(text.substr(2), 16)
                            : Parse<std::uint32_t>(text, 10);
    if (word.quoted || !number) {
        Expected("an unsigned 32-bit number", word);
    }
    return *number;
}

std::optional<std::uint32_t> Arguments::UnsignedOrNone(std::size_t index) const {
    return words[index].Is("none") ? std::nullopt : std::optional(Unsigned(index));
}

int Arguments::Thread(std::size_t index) const {
    const Word& word = words[index];
    return InRange(word, Parse<std::uint32_t>(word.text, 10), sim::Game::threadCount - 1,
                   "a thread number from 0 to 14");
}

std::vector<int> Arguments::Threads(std::size_t index) const {
    const Word& word = words[index];
    std::vector<int> threads;
    if (word.Is("all")) {
        for (int thread = 0; thread < sim::Game::threadCount; ++thread) {
            threads.push_back(thread);
        }
        return threads;
    }
    if (word.Is("none")) {
        return threads;
    }
    constexpr const char* what = "all, none or a list of threads 0 to 14 such as 0,2,5-9";
    std::string_view rest = word.text;
    // Each pass takes one item up to the next comma: "0,2,5-9" gives 0, 2, then 5 to 9. Order and
    // repeats stay as written. An empty part is no number, so "0," and "5-" are refused.
    while (true) {
        const std::string_view item = rest.substr(0, rest.find(','));
        const std::size_t dash = item.find('-');
        const auto first = Parse<std::uint32_t>(item.substr(0, dash), 10);
        const auto last = dash == std::string_view::npos
                              ? first
                              : Parse<std::uint32_t>(item.substr(dash + 1), 10);
        const int from = InRange(word, first, sim::Game::threadCount - 1, what);
        const int to = InRange(word, last, sim::Game::threadCount - 1, what);
        if (from > to) {
            Expected(what, word);
        }
        for (int thread = from; thread <= to; ++thread) {
            threads.push_back(thread);
        }
        if (item.size() == rest.size()) {
            return threads;
        }
        rest.remove_prefix(item.size() + 1);
    }
}

int Arguments::Control(std::size_t index) const {
    const Word& word = words[index];
    return InRange(word, Parse<std::uint32_t>(word.text, 10), 12, "a control number from 0 to 12");
}

bool Arguments::OnOff(std::size_t index) const {
    const Word& word = words[index];
    if (!word.Is("on") && !word.Is("off")) {
        Expected("on or off", word);
    }
    return word.Is("on");
}

bool Arguments::TrueFalse(std::size_t index) const {
    const Word& word = words[index];
    if (!word.Is("true") && !word.Is("false")) {
        Expected("true or false", word);
    }
    return word.Is("true");
}

std::optional<sim::Value> Arguments::VariableValue(std::size_t index) const {
    const Word& word = words[index];
    // Quotes are looked at before the content, so "12" in quotes stays a text.
    if (word.quoted) {
        return sim::Value(word.text);
    }
    if (word.Is("none")) {
        return std::nullopt;
    }
    if (word.Is("true") || word.Is("false")) {
        return sim::Value(word.Is("true"));
    }
    const auto number = Parse<double>(word.text, std::chars_format::general);
    if (!number) {
        Expected("a number, true, false, a quoted text or none", word);
    }
    return sim::Value(*number);
}

std::uint32_t Arguments::ScriptInt(std::size_t index) const {
    const Word& word = words[index];
    // 64 bits hold both ends of the range, so the limits can be tested before the conversion
    // wraps: -1 becomes 4294967295.
    const auto number = Parse<std::int64_t>(word.text, 10);
    if (word.quoted || !number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::uint32_t>::max()) {
        Expected("an int from -2147483648 to 4294967295", word);
    }
    return static_cast<std::uint32_t>(*number);
}

float Arguments::ScriptFloat(std::size_t index) const {
    const Word& word = words[index];
    // A number beyond a float's range, such as 1e39, is refused rather than made infinite.
    const auto number = Parse<float>(word.text, std::chars_format::general);
    if (word.quoted || !number) {
        Expected("a float", word);
    }
    return *number;
}
