#include "tools/veilora-sim/check/start.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

#include "config/option_table.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "host/controls.h"
#include "sim/game.h"
#include "sim/host.h"
#include "tools/veilora-sim/check/shown_folders.h"
#include "tools/veilora-sim/check/silenced_output.h"
#include "tools/veilora-sim/file_bytes.h"
#include "tools/veilora-sim/plugin_library.h"

namespace {

namespace fs = std::filesystem;

constexpr int sceneThread = 0;

// The process's current folder for the scope of one object, so that a relative path resolves
// in the check's folders and never in the one the player ran the check from.
class CurrentFolderAt {
public:
    explicit CurrentFolderAt(const fs::path& folder) : previous(fs::current_path()) {
        fs::current_path(folder);
    }
    CurrentFolderAt(const CurrentFolderAt&) = delete;
    CurrentFolderAt& operator=(const CurrentFolderAt&) = delete;
    ~CurrentFolderAt() {
        std::error_code ignored;
        fs::current_path(previous, ignored);
    }

private:
    fs::path previous;
};

std::vector<std::string> LogLines(const fs::path& path) {
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(ReadFileBytes(path).value_or(""))) {
        lines.emplace_back(Plugin::LogLine::WithoutTime(line));
    }
    return lines;
}

bool Logged(const fs::path& log, const Plugin::LogEntry& entry) {
    return std::ranges::any_of(LogLines(log), [&](const std::string& line) {
        return Plugin::LogLine::Shows(line, entry);
    });
}

// Sends the event of each of `words` in turn until the plug-in takes one: it logs the line
// `detected`. The event taken, or none.
std::optional<std::string> SendSceneEvent(const Folders& folders, TESForm* sender,
                                          std::span<const Plugin::Options::Word> words,
                                          const Plugin::LogEntry& detected) {
    for (const Plugin::Options::Word& word : words) {
        const std::string name(word.event);
        sim::Host::Get().SendModEvent(name.c_str(), sender, false);
        if (Logged(folders.LogPath(), detected)) {
            return name;
        }
    }
    return std::nullopt;
}

void PlayScene(const Folders& folders, StartObservation& seen) {
    sim::Game& game = sim::Game::Get();
    TESForm* sender = game.ThreadForm(sceneThread);
    std::vector<bool> enabledBefore;
    for (int index = 0; index < static_cast<int>(PlayerControlSet::handlerCount); ++index) {
        enabledBefore.push_back(game.ControlEnabled(index));
    }

    const std::map<std::string, sim::Value> before = game.Variables();
    seen.startEvent =
        SendSceneEvent(folders, sender, Plugin::Options::startWords, Plugin::logLines.sceneStarted);
    seen.hiddenElements = HiddenElements(before, game.Variables());
    for (int index = 0; index < static_cast<int>(enabledBefore.size()); ++index) {
        if (enabledBefore[index] && !game.ControlEnabled(index)) {
            seen.disabledControls.push_back(index);
        }
    }
    if (seen.startEvent) {
        seen.endEvent =
            SendSceneEvent(folders, sender, Plugin::Options::endWords, Plugin::logLines.sceneEnded);
    }
}

}  // namespace

std::vector<std::string> HiddenElements(const std::map<std::string, sim::Value>& before,
                                        const std::map<std::string, sim::Value>& after) {
    // An element is hidden by setting its scales to 0; its _xscale names it.
    constexpr std::string_view root = "_root.";
    constexpr std::string_view scale = "._xscale";
    std::vector<std::string> hidden;
    for (const auto& [path, value] : after) {
        const auto earlier = before.find(path);
        // An element whose scale was already 0 is left out, while a path that is new in the later
        // map counts as changed.
        const bool changed = earlier == before.end() || earlier->second != value;
        if (path.starts_with(root) && path.ends_with(scale) && changed &&
            value == sim::Value(0.0)) {
            // Cuts both ends off: "_root.A.B._xscale" has 17 characters, so 17 - 6 - 8 = 3 are
            // kept from position 6, which gives "A.B".
            hidden.push_back(path.substr(root.size(), path.size() - root.size() - scale.size()));
        }
    }
    // The movie's order is that of the whole paths, in which "A.B._xscale" comes before
    // "A._xscale", while "A" comes before "A.B".
    std::ranges::sort(hidden);
    return hidden;
}

StartObservation PlayStart(const std::string& pluginPath, const Folders& folders,
                           const ShownPaths& shown) {
    const std::optional<std::string> before = ReadFileBytes(folders.IniPath());
    sim::Game::Get().Reset();
    sim::Host& host = sim::Host::Get();
    host.Reset();

    // As the host loads a plug-in, then its two start-up messages.
    const std::unique_ptr<PluginLibrary> plugin = PluginLibrary::Open(pluginPath);
    StartObservation seen;
    {
        const ShownFolders shownFolders(pluginPath, shown);
        const CurrentFolderAt inGame(folders.game);
        const SilencedOutput silenced;
        host.StartPlugin(plugin->EntryPoints());
        seen.rewroteFile = ReadFileBytes(folders.IniPath()) != before;
        seen.active = Logged(folders.LogPath(), Plugin::logLines.eventHandlersAdded);
        if (seen.active) {
            PlayScene(folders, seen);
        }
        seen.log = LogLines(folders.LogPath());
    }
#ifdef _WIN32
    // Windows deletes no file a program holds open, and the plug-in holds its log until it is
    // unloaded: only then can the check's folders go.
    if (PluginLibrary::IsMapped(pluginPath)) {
        plugin->EntryPoints().unload();
    }
#endif
    return seen;
}
