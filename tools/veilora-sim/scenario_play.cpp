/*
 * Sets up one run of a scenario and turns its outcome into the program's exit status. PlayScenario
 * makes the session, prepares the folders, resets the game and the host, lets the process begin,
 * and then picks the stream to read: the built-in scene, the standard input or a file. Play runs
 * that stream and looks for game memory left behind. The game, host and shell are shared objects
 * reached through Get, so this setup has to be over before the first command runs.
 */
#include "scenario_play.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "folders.h"
#include "plugin_library.h"
#include "scenario_runner.h"
#include "session.h"
#include "sim/game.h"
#include "sim/host.h"
#include "sim/shell.h"

namespace {

namespace fs = std::filesystem;

// A player's scene from the game's start to the end of the animation.
constexpr const char* builtInScene =
    "echo \"== The game starts and the script extender loads Veilora\"\n"
    "load\n"
    "echo \"== The host's start-up messages arrive: Veilora looks for the framework\"\n"
    "message 6\n"
    "message 8\n"
    "echo \"== Before the scene: the health bar's scales and the player's controls\"\n"
    "show hud _root.HUDMovieBaseInstance.Health.\n"
    "show controls\n"
    "echo \"== The framework starts the player's animation in its thread 3\"\n"
    "event PlayerAnimationStart thread 3\n"
    "show hud _root.HUDMovieBaseInstance.Health.\n"
    "show controls\n"
    "echo \"== A script sets the health bar's width to 50: the write is dropped\"\n"
    "ui SetFloat \"HUD Menu\" _root.HUDMovieBaseInstance.Health._xscale 50\n"
    "ui GetFloat \"HUD Menu\" _root.HUDMovieBaseInstance.Health._xscale\n"
    "echo \"== The framework ends the animation: everything is given back\"\n"
    "event PlayerAnimationEnding thread 3\n"
    "show hud _root.HUDMovieBaseInstance.Health.\n"
    "show controls\n"
    "echo \"== What Veilora logged\"\n"
    "show log\n"
    "echo \"== The INI file Veilora wrote for the player\"\n"
    "show ini\n";

// Paths are made absolute, so they do not depend on the working directory later on. A folder that
// cannot be made throws, and PlayScenario reports it.
Folders PrepareFolders(const Options& options) {
#ifdef _WIN32
    (void)options;
    return SystemFolders();
#else
    Folders folders;
    if (options.gameFolder) {
        folders.game = fs::absolute(*options.gameFolder);
        fs::create_directories(folders.game);
    } else {
        folders.game = NewTemporaryGameFolder();
        // Goes to the standard error, so the standard output holds just what the scenario prints.
        std::cerr << "veilora-sim: game folder " << folders.game.string() << '\n';
    }
    // With `--game-dir g` alone, the documents go to Documents inside the absolute path of g.
    folders.documents = options.documentsFolder ? fs::absolute(*options.documentsFolder)
                                                : folders.game / "Documents";
    fs::create_directories(folders.documents);
    sim::Shell::Get().SetGameFolder(folders.game.string());
    sim::Shell::Get().SetDocumentsFolder(folders.documents.string());
    return folders;
#endif
}

int Play(std::istream& scenario, const std::string& name, Session& session) {
    try {
        RunScenario(scenario, session);
    } catch (const ScenarioError& error) {
        std::cerr << "veilora-sim: " << name << ":" << error.line << ": " << error.what() << '\n';
        // Returns before the leak checks: a scenario stopped halfway may not have reached the
        // lines that release what it holds.
        return exitFaultyLine;
    }
    const sim::Game& game = sim::Game::Get();
    // Checked before the heap blocks, so when both kinds are left over only the managed values are
    // reported.
    if (const std::size_t live = game.LiveManagedValues(); live != 0) {
        std::cerr << "veilora-sim: " << name << ": " << live
                  << " managed value(s) handed out by the movie were never released\n";
        return exitLeak;
    }
    if (const std::size_t live = game.LiveHeapBlocks(); live != 0) {
        std::cerr << "veilora-sim: " << name << ": " << live
                  << " game heap block(s) were neither freed nor handed to the game\n";
        return exitLeak;
    }
    return 0;
}

}  // namespace

int PlayScenario(const Options& options, GameProcess& process) {
    Session session(options.plugin.value_or(DefaultPluginPath()), std::cout, process);
    try {
        session.folders = PrepareFolders(options);
    } catch (const std::exception& error) {
        std::cerr << "veilora-sim: " << error.what() << '\n';
        return exitBadCommandLine;
    }
    sim::Game::Get().Reset();
    sim::Host::Get().Reset();
    // Comes after both resets, because Begin expects the standard game and host to be in place.
    process.Begin();

    if (!options.scenario) {
        std::istringstream scene(builtInScene);
        return Play(scene, "built-in scene", session);
    }
    if (*options.scenario == "-") {
        return Play(std::cin, "standard input", session);
    }
    // Binary mode hands over line ends as they are in the file, on Windows too.
    std::ifstream file(*options.scenario, std::ios::binary);
    if (!file) {
        std::cerr << "veilora-sim: cannot read " << *options.scenario << '\n';
        return exitBadCommandLine;
    }
    return Play(file, *options.scenario, session);
}
