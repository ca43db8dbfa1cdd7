// Plays a scenario, line by line, against the simulated game and the plug-in.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>

#include "session.h"

class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& message) : std::runtime_error(message), line(line) {}

    const int line;
};

// Throws ScenarioError at the first faulty line.
void RunScenario(std::istream& scenario, Session& session);
