/*
 * Builds the plug-in's file locations by joining its relative paths to a given folder, without
 * touching the disk. The log's folder and root are derived from Log, so they follow a change of
 * the log path.
 */
#include "sim/plugin_files.h"

#include <string_view>

#include "config/config.h"
#include "core/log.h"

namespace sim::PluginFiles {
namespace {

namespace fs = std::filesystem;

// `folder` followed by a path written the plug-in's way, with '\' between its parts.
fs::path Under(fs::path folder, std::string_view windowsPath) {
    for (std::size_t start = 0; start <= windowsPath.size();) {
        // Without a further separator `find` gives npos, which the minimum turns into the size.
        // For "A\B" the parts are 0 to 1 and 2 to 3; then `start` is 4, past the size of 3, and
        // the loop ends.
        const std::size_t end = std::min(windowsPath.find('\\', start), windowsPath.size());
        if (end > start) {
            folder /= windowsPath.substr(start, end - start);
        }
        start = end + 1;
    }
    return folder;
}

}  // namespace

fs::path Ini(const fs::path& gameFolder) {
    return Under(gameFolder, Plugin::Config::fileInGameFolder);
}

fs::path Log(const fs::path& documentsFolder) {
    return Under(documentsFolder, Plugin::logPath);
}

fs::path LogFolder(const fs::path& documentsFolder) {
    return Log(documentsFolder).parent_path();
}

fs::path LogRoot(const fs::path& documentsFolder) {
    const fs::path relative = Log(documentsFolder).lexically_relative(documentsFolder);
    return documentsFolder / *relative.begin();
}

}  // namespace sim::PluginFiles
