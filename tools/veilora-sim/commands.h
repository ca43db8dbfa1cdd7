// The commands of the scenario language. Each group of commands lives in its own file and
// lists its commands in a table; command_table.cpp joins the tables.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "session.h"

enum class When { BeforeLoad, AnyTime };

struct Command {
    std::string_view name;  // one word, or two for the forms of `show`
    std::string_view parameters;
    std::string_view summary;
    When when;
    std::size_t minArguments;
    std::size_t maxArguments;
    void (*run)(Session& session, const Arguments& arguments);
};

std::span<const Command> GameCommands();
std::span<const Command> PluginCommands();
std::span<const Command> FileCommands();
std::span<const Command> ShowCommands();

// Every command, in the order of the help text.
const std::vector<Command>& AllCommands();
// The command the line's words name (how many of the words that took is in `nameWords`), or
// null.
const Command* FindCommand(std::span<const Word> words, std::size_t& nameWords);
