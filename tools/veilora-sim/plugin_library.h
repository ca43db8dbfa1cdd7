// The plug-in library as the host loads it: the file mapped into the process and its two entry
// points found by name.
#pragma once

#include <memory>
#include <string>

#include "host/sim/host.h"

class PluginLibrary {
public:
    // Throws std::runtime_error naming the file and the reason when the library cannot be
    // loaded or lacks an entry point.
    static std::unique_ptr<PluginLibrary> Open(const std::string& path);

    const sim::PluginEntryPoints& EntryPoints() const { return entryPoints; }

private:
    explicit PluginLibrary(sim::PluginEntryPoints entryPoints) : entryPoints(entryPoints) {}

    sim::PluginEntryPoints entryPoints;
};

// The plug-in built beside this program.
std::string DefaultPluginPath();
