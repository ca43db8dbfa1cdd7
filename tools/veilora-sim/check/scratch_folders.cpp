#include "tools/veilora-sim/check/scratch_folders.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A folder of a name nobody has taken, made here: never one that was there already.
fs::path NewFolder() {
    std::random_device seed;
    std::mt19937_64 names(seed());
    const fs::path temporary = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path folder =
            temporary / ("veilora-check-" + std::to_string(names() % 1000000000));
        std::error_code error;
        if (fs::create_directory(folder, error)) {
            return folder;
        }
    }
    throw std::runtime_error("cannot make a scratch folder in " + temporary.string());
}

}  // namespace

ScratchFolders::ScratchFolders() : root(NewFolder()) {
    folders.game = (root / "game").make_preferred();
    folders.documents = (root / "Documents").make_preferred();
    std::error_code error;
    if (!fs::create_directory(folders.game, error) ||
        !fs::create_directory(folders.documents, error)) {
        fs::remove_all(root, error);
        throw std::runtime_error("cannot make the scratch folders in " + root.string());
    }
}

ScratchFolders::~ScratchFolders() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
