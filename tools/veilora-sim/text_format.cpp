/*
 * Turns numbers, truth values and texts into output text; FormatValue picks the form by the type
 * that the variant holds.
 */
#include "text_format.h"

#include <array>
#include <charconv>
#include <type_traits>

namespace {

template <class Number>
std::string Shortest(Number number) {
    // The shortest form of a double takes at most 24 characters, so the buffer can't run out.
    std::array<char, 64> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), number);
    // to_chars writes no terminating null; result.ptr marks the end.
    return std::string(text.data(), result.ptr);
}

}  // namespace

std::string ShortestNumber(double number) {
    return Shortest(number);
}

// Kept apart from double because widening would show extra digits: 0.1f gives 0.1, not
// 0.10000000149011612.
std::string ShortestNumber(float number) {
    return Shortest(number);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string FormatValue(const sim::Value& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, bool>) {
                return held ? "true" : "false";
            } else if constexpr (std::is_same_v<Held, double>) {
                return ShortestNumber(held);
            } else {
                return Quoted(held);
            }
        },
        value);
}
