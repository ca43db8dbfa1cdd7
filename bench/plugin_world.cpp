/*
 * Builds the world the benchmarks run in from process-wide state: temporary folders handed to the
 * simulated shell, the global plug-in instance, and the simulated game and host. RunPlugin resets
 * that state, writes the INI file and has the simulated host start the plug-in, while StartPlugin
 * calls Query and Load directly. A step that does not leave the expected state ends in Abort, so
 * no benchmark goes on in a half-built world.
 */
#include "bench/plugin_world.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "core/handshake.h"
#include "core/host_services.h"
#include "core/instance.h"
#include "host/host_records.h"
#include "hud/hud.h"
#include "hud/hud_tables.h"
#include "sim/game.h"
#include "sim/host.h"
#include "sim/plugin_files.h"
#include "sim/shell.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// The process id in the root's name, such as veilora-bench-4711 for process 4711, keeps benchmark
// programs running at once apart.
struct Folders {
    fs::path game;
    fs::path documents;

    Folders() {
        const fs::path root =
            fs::temp_directory_path() / ("veilora-bench-" + std::to_string(::getpid()));
        // An earlier process may have had the same id; its leftovers would otherwise pass for this
        // run's files.
        fs::remove_all(root);
        game = root / "game";
        documents = root / "documents";
        fs::create_directories(game);
        fs::create_directories(documents);
        sim::Shell::Get().SetGameFolder(game.string());
        sim::Shell::Get().SetDocumentsFolder(documents.string());
    }
    // A copy's destructor would delete the folders while the original still names them.
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    ~Folders() {
        // With an error code, a failed removal does not throw out of the destructor, which would
        // terminate the program.
        std::error_code ignored;
        fs::remove_all(game.parent_path(), ignored);
    }
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

}  // namespace

const fs::path& GameFolder() {
    return TheFolders().game;
}

const fs::path& DocumentsFolder() {
    return TheFolders().documents;
}

fs::path IniPath() {
    return sim::PluginFiles::Ini(GameFolder());
}

fs::path LogFolder() {
    const fs::path folder = sim::PluginFiles::LogFolder(DocumentsFolder());
    fs::create_directories(folder);
    return folder;
}

void WriteIni(const std::string& content) {
    fs::create_directories(IniPath().parent_path());
    // The temporary stream closes at the end of this statement, so the content is written out
    // before a plug-in starts; binary mode keeps the \r\n endings as given.
    std::ofstream(IniPath(), std::ios::binary) << content;
}

void RemoveIni() {
    fs::remove(IniPath());
}

std::string AllHudIni(int customElements) {
    std::string ini = "[HUD]\r\n";
    for (const Plugin::HudTables::ElementRow& row : Plugin::HudTables::Elements()) {
        ini.append(row.key).append(" = yes\r\n");
    }
    ini.append("[Custom]\r\n");
    for (int number = 1; number <= customElements; ++number) {
        ini.append(std::to_string(number)).append(" = Bench").append(std::to_string(number));
        ini.append("\r\n");
    }
    return ini;
}

std::string CustomScalePath(int number) {
    return "_root.Bench" + std::to_string(number) + "._xscale";
}

void ResetWorld() {
    TheFolders();
    // The pointer is already null when the destructor runs, and deleting null does nothing, so
    // resetting twice is harmless. The instance goes before the game and host are reset beneath
    // it.
    delete std::exchange(Plugin::instance, nullptr);
    Plugin::hostServices = {};
    sim::Game::Get().Reset();
    sim::Host::Get().Reset();
}

void RunGameAlone() {
    ResetWorld();
    sim::Host::Get().StartGame();
}

void StartPlugin() {
    HostInterface* host = sim::Host::Get().Interface();
    PluginDescriptor descriptor{};
    if (!Plugin::Query(host, &descriptor) || !Plugin::Load(host)) {
        Abort("the plug-in did not start");
    }
}

void StopPlugin() {
    delete std::exchange(Plugin::instance, nullptr);
    Plugin::hostServices = {};
}

void RunPlugin(const std::string& ini) {
    ResetWorld();
    WriteIni(ini);
    sim::Host& host = sim::Host::Get();
    const sim::PluginStart started = host.StartPlugin({Plugin::Query, Plugin::Load});
    if (!started.loaded) {
        Abort("the plug-in did not start");
    }
    // Loading alone does not prove detection: any count of sinks but one stops the run.
    if (host.SinkCount() != 1) {
        Abort("the plug-in did not detect the framework");
    }
}

template <class Native>
Native UiNative(const char* name) {
    const auto function = sim::Game::Get().functions.Find("UI", name);
    if (!function) {
        Abort(std::string("no native UI.") + name);
    }
    // The cast checks nothing: Native must be the exact signature the callback was registered
    // with.
    return reinterpret_cast<Native>(function->callback);
}

template SetFloatNative UiNative<SetFloatNative>(const char* name);
template GetFloatNative UiNative<GetFloatNative>(const char* name);

void HideNow() {
    if (!Plugin::instance->hud->Hide()) {
        Abort("hiding found nothing to do");
    }
}

void RestoreNow() {
    if (!Plugin::instance->hud->Restore()) {
        Abort("restoring found nothing to do");
    }
}

void Abort(const std::string& message) {
    std::fprintf(stderr, "veilora-bench: %s\n", message.c_str());
    // Exit still destroys static objects, so the temporary folders are removed on this path too.
    std::exit(2);
}

}  // namespace bench
