// The command line of veilora-sim.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

struct Options {
    std::optional<std::string> plugin;
    std::optional<std::string> gameFolder;
    std::optional<std::string> documentsFolder;
    std::optional<std::string> scenario;  // a file, or - for the standard input
    bool check = false;                   // `check FILE` in place of a scenario
    std::optional<std::string> checkFile;
    bool help = false;
};

class UsageError : public std::runtime_error {
public:
    UsageError(const std::string& message, bool inCheck)
        : std::runtime_error(message), inCheck(inCheck) {}

    const bool inCheck;  // the command line asked for `check`, which has its own exit status
};

// Throws UsageError for an unknown option, a missing value, a second scenario, or a check
// without its one FILE.
Options ParseOptions(int argc, char** argv);
std::string HelpText();
