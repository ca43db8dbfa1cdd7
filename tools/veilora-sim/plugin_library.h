// The plug-in library as the host loads it: the file mapped into the process and its two entry
// points found by name. The host unloads a plug-in that refuses to load, and keeps every other
// one until the process ends.
#pragma once

#include <memory>
#include <string>

#include "sim/host.h"

class PluginLibrary {
public:
    // Throws std::runtime_error naming the file and the reason when the library cannot be
    // loaded or lacks an entry point.
    static std::unique_ptr<PluginLibrary> Open(const std::string& path);
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // The entry points, and the unloading of this library for the host to call when the
    // plug-in refuses; they must not be called once it is unloaded.
    const sim::PluginEntryPoints& EntryPoints() const { return entryPoints; }

    // True while a library of this path is mapped into the process.
    static bool IsMapped(const std::string& path);

private:
    PluginLibrary(void* library, sim::PluginEntryPoints entryPoints);
    void Unload();

    void* library;
    sim::PluginEntryPoints entryPoints;
};

// The plug-in built beside this program.
std::string DefaultPluginPath();
