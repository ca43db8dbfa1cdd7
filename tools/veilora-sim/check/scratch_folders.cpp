#include "tools/veilora-sim/check/scratch_folders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>

#include "config/config.h"
#include "core/log.h"
#include "host/platform.h"
#include "tools/veilora-sim/check/plugin_spelling.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* gameName = "game";
constexpr const char* documentsName = "Documents";
// Room for the longest the plug-in adds to the name of one of its files: the write-back's copy
// beside the INI file, "Veilora.ini.backup". The executable's path it is told is shorter than the
// INI file's.
constexpr std::size_t addedToFileName = 7;

// Every folder name has its nine digits, so that the paths are as long as they will be before
// the folder is made.
std::string FolderName(std::uint64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "veilora-check-%09llu",
                  static_cast<unsigned long long>(number % 1000000000));
    return name;
}

[[noreturn]] void Refuse(const fs::path& temporary, const std::string& why,
                         const std::string& what) {
    throw std::runtime_error("cannot check in the temporary folder " + temporary.string() + ": " +
                             why + "; set " + temporaryFolderVariable + " to " + what);
}

fs::path TemporaryFolder() {
    try {
        fs::path temporary = fs::absolute(fs::temp_directory_path());
        // Windows names it with a separator at its end, which the player's folder lacks.
        return temporary.has_filename() ? temporary : temporary.parent_path();
    } catch (const fs::filesystem_error& error) {
        // The library may leave out the folder it found wanting.
        const char* const named = std::getenv(temporaryFolderVariable);
        const fs::path folder = !error.path1().empty() ? error.path1()
                                : named != nullptr     ? fs::path(named)
                                                       : fs::path();
        Refuse(folder, error.code().message(), "a folder you may write");
    }
}

// The folders' paths as the plug-in is told them, or the line that says why it cannot be.
ShownPaths Spell(const fs::path& temporary, const fs::path& root) {
    const std::optional<std::string> game = SpelledForPlugin(root / gameName);
    const std::optional<std::string> documents = SpelledForPlugin(root / documentsName);
    if (!game || !documents) {
        Refuse(temporary, "its path holds " + UnspelledWhat(), "a folder whose path holds none");
    }
    const std::size_t longest =
        std::max(game->size() + std::strlen(Plugin::Config::fileInGameFolder),
                 documents->size() + std::strlen(Plugin::logPath)) +
        addedToFileName;
    if (longest >= platform::maxPath) {
        const std::size_t over = longest - (platform::maxPath - 1);
        const std::size_t length = SpelledForPlugin(temporary).value_or("").size();
        Refuse(temporary,
               "it is too long a path for the plug-in, whose files in the check's folders "
               "would have paths of " +
                   std::to_string(longest) + " characters, where it reads at most " +
                   std::to_string(platform::maxPath - 1),
               "a folder of a path of at most " + std::to_string(length - over) + " characters");
    }
    return {*game, *documents};
}

}  // namespace

ScratchFolders::ScratchFolders() {
    const fs::path temporary = TemporaryFolder();
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    fs::path root;
    for (int attempt = 0; attempt < 100 && root.empty(); ++attempt) {
        const fs::path candidate = (temporary / FolderName(numbers())).make_preferred();
        shown = Spell(temporary, candidate);
        std::error_code error;
        if (removal.MakeAndHold(candidate, error)) {
            root = candidate;
        } else if (error) {
            Refuse(temporary, "no folder can be made there: " + error.message(),
                   "a folder you may write");
        }
    }
    if (root.empty()) {
        Refuse(temporary, "every name the check tried is taken", "another folder");
    }
    folders.game = root / gameName;
    folders.documents = root / documentsName;
    std::error_code error;
    if (!fs::create_directory(folders.game, error) ||
        !fs::create_directory(folders.documents, error)) {
        throw std::runtime_error("cannot make the check's folders in " + root.string() + ": " +
                                 error.message());
    }
}
