// A folder removed with everything in it when the user stops the program: SIGINT, SIGTERM and
// SIGHUP natively, Ctrl-C, Ctrl-Break and the console's closing on Windows. The program then ends
// as the stop would have ended it. One folder at a time, held from its making to its removal.
#pragma once

#include <filesystem>
#include <system_error>

class RemovedWhenStopped {
public:
    // Takes over the stops for the rest of the process, before the folder is made, so that no
    // stop falls between its making and its holding.
    RemovedWhenStopped();
    RemovedWhenStopped(const RemovedWhenStopped&) = delete;
    RemovedWhenStopped& operator=(const RemovedWhenStopped&) = delete;
    // Removes the folder held, if any.
    ~RemovedWhenStopped();

    // Makes the folder and holds it, in one step that no stop falls between. False when it was
    // not made, with the system's reason in `error` unless a folder was there already, which is
    // not held.
    bool MakeAndHold(const std::filesystem::path& folder, std::error_code& error);
};
