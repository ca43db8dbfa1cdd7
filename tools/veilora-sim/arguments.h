// The arguments of one scenario command, read as the command needs them. A word that does not
// read as asked throws std::invalid_argument saying what was expected.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scenario_reader.h"
#include "sim/game.h"

class Arguments {
public:
    explicit Arguments(std::span<const Word> words) : words(words) {}

    std::size_t Count() const { return words.size(); }
    const Word& operator[](std::size_t index) const { return words[index]; }

    const std::string& Text(std::size_t index) const { return words[index].text; }
    // A text, or none for the unquoted word none.
    std::optional<std::string> TextOrNone(std::size_t index) const;
    // Hexadecimal digits, with or without 0x.
    std::uint32_t Hex(std::size_t index) const;
    // Decimal, or hexadecimal after 0x.
    std::uint32_t Unsigned(std::size_t index) const;
    std::optional<std::uint32_t> UnsignedOrNone(std::size_t index) const;
    int Thread(std::size_t index) const;
    // all, none, or a list of threads and ranges such as 0,2,5-9.
    std::vector<int> Threads(std::size_t index) const;
    int Control(std::size_t index) const;
    bool OnOff(std::size_t index) const;
    bool TrueFalse(std::size_t index) const;
    // A number, true, false or a quoted text; none for the unquoted word none.
    std::optional<sim::Value> VariableValue(std::size_t index) const;
    // A script int: -2147483648 to 4294967295, negative numbers as their 32-bit pattern.
    std::uint32_t ScriptInt(std::size_t index) const;
    float ScriptFloat(std::size_t index) const;

private:
    std::span<const Word> words;
};
