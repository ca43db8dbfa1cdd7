// The process's standard output sent to the null device for the scope of one object, so that
// what the plug-in prints there never mixes into the check's report.
#pragma once

class SilencedOutput {
public:
    // Throws std::runtime_error when the output cannot be set aside.
    SilencedOutput();
    SilencedOutput(const SilencedOutput&) = delete;
    SilencedOutput& operator=(const SilencedOutput&) = delete;
    ~SilencedOutput();

private:
    int kept;  // the standard output's own descriptor, given back at the end
};
