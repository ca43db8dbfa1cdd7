// The plug-in library as the host loads it: the file mapped into the process and its two entry
// points found by name.
#pragma once

#include <memory>
#include <string>

#include "host/host_records.h"

class PluginLibrary {
public:
    // Throws std::runtime_error naming the file and the reason when the library cannot be
    // loaded or lacks an entry point.
    static std::unique_ptr<PluginLibrary> Open(const std::string& path);

    bool Query(const HostInterface* host, PluginDescriptor* descriptor) const;
    bool Load(const HostInterface* host) const;

private:
    using QueryFunction = bool (*)(const HostInterface*, PluginDescriptor*);
    using LoadFunction = bool (*)(const HostInterface*);

    PluginLibrary(QueryFunction query, LoadFunction load) : query(query), load(load) {}

    QueryFunction query;
    LoadFunction load;
};

// The plug-in built beside this program.
std::string DefaultPluginPath();
