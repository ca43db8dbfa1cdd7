// The simulated answers to "where are the user's documents" and "where is the game".
// Native builds only: on Windows the plug-in asks Windows itself.
#pragma once

#include "sim/simulation_only.h"

#include <string>

namespace sim {

class Shell {
public:
    static Shell& Get();

    // Folders the plug-in will be told (POSIX paths, '/' separated).
    void SetDocumentsFolder(const std::string& folder);
    // The game's folder; the main executable is reported as FOLDER/veilora-sim.
    void SetGameFolder(const std::string& folder);
    // Makes the documents-folder lookup fail (or succeed again).
    void FailDocumentsLookup(bool fail);

    const std::string& DocumentsFolder() const { return documents; }
    const std::string& GameFolder() const { return game; }

private:
    std::string documents;
    std::string game;
    bool failDocuments = false;

    friend struct ShellExports;
};

}  // namespace sim
