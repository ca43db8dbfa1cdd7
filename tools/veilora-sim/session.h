// What a scenario run keeps between its commands.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "folders.h"
#include "game_process.h"
#include "held_file.h"
#include "plugin_library.h"

// What the plug-in wrote into its descriptor.
struct ReportedIdentity {
    std::uint32_t descriptorVersion;
    std::optional<std::string> name;
    std::uint32_t version;
};

struct Session {
    Session(std::string pluginPath, std::ostream& out, GameProcess& process)
        : pluginPath(std::move(pluginPath)), out(out), process(process) {}

    Folders folders;
    std::string pluginPath;
    std::ostream& out;
    GameProcess& process;

    std::unique_ptr<PluginLibrary> plugin;  // from `load` on
    std::optional<ReportedIdentity> identity;
    std::vector<HeldFile> heldFiles;
};
