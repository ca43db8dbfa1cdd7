/*
 * Reads a scenario one line at a time, finds the command that its first words name and runs it on
 * the shared session. After each command the game process settles and the output is flushed before
 * the next line is read. The first standard exception ends the run and is passed on as a
 * ScenarioError with the line's number.
 */
#include "scenario_runner.h"

#include <algorithm>
#include <string>

#include "commands.h"
#include "scenario_reader.h"
#include "sim/game.h"

namespace {

std::string Usage(const Command& command) {
    return std::string(command.name) +
           (command.parameters.empty() ? "" : " " + std::string(command.parameters));
}

void RunLine(const std::string& line, Session& session) {
    const std::vector<Word> words = SplitWords(line);
    if (words.empty()) {
        return;
    }
    std::size_t nameWords = 0;
    const Command* command = FindCommand(words, nameWords);
    if (command == nullptr) {
        const bool twoWordName =
            words.size() > 1 && std::ranges::any_of(AllCommands(), [&](const Command& known) {
                // The added blank demands a whole first word: `show foo` is reported with both
                // words because `show hud` exists, `foo bar` only as `foo`.
                return known.name.starts_with(words[0].text + " ");
            });
        throw std::invalid_argument("unknown command " + words[0].text +
                                    (twoWordName ? " " + words[1].text : ""));
    }
    if (command->when == When::BeforeLoad && (session.plugin || sim::Game::Get().IsRunning())) {
        throw std::invalid_argument(std::string(command->name) + " must come before load");
    }
    const Arguments arguments{std::span<const Word>(words).subspan(nameWords)};
    if (arguments.Count() < command->minArguments || arguments.Count() > command->maxArguments) {
        throw std::invalid_argument("usage: " + Usage(*command));
    }
    command->run(session, arguments);
}

}  // namespace

void RunScenario(std::istream& scenario, Session& session) {
    int number = 0;
    for (std::string line; std::getline(scenario, line);) {
        ++number;
        // getline drops only the line feed, so CRLF endings leave a carriage return here.
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        try {
            RunLine(line, session);
            // Stands inside the try so that an error while settling also carries this line's
            // number.
            session.process.Settle();
        } catch (const std::exception& error) {
            session.out.flush();
            throw ScenarioError(number, error.what());
        }
        // What was printed so far survives a crash of the plug-in on a later line.
        session.out.flush();
    }
}
