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
    bool help = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws UsageError for an unknown option, a missing value or a second scenario.
Options ParseOptions(int argc, char** argv);
std::string HelpText();
