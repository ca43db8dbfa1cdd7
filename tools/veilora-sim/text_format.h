// How values appear in the output: plain text that stays the same from run to run.
#pragma once

#include <string>
#include <string_view>

#include "sim/game.h"

// The shortest text that reads back as the same number.
std::string ShortestNumber(double number);
std::string ShortestNumber(float number);
std::string Quoted(std::string_view text);
// A number in its shortest form, true or false, or a quoted text.
std::string FormatValue(const sim::Value& value);
