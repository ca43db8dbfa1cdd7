/*
 * Keeps the folders a simulation sets in one shared Shell and, off Windows, answers folder lookups
 * from it through the exported posixShell table, so the folders must be set before a lookup.
 */
#include "sim/shell.h"

#include <cstdint>
#include <cstring>

#include "sim/export.h"

#ifndef _WIN32
#include "host/posix/shell.h"
#endif

namespace sim {

Shell& Shell::Get() {
    static Shell shell;
    return shell;
}

void Shell::SetDocumentsFolder(const std::string& folder) {
    documents = folder;
}

void Shell::SetGameFolder(const std::string& folder) {
    game = folder;
}

void Shell::FailDocumentsLookup(bool fail) {
    failDocuments = fail;
}

#ifndef _WIN32
struct ShellExports {
    static std::int32_t GetFolderPath(std::int32_t folder, char* path) {
        const Shell& shell = Shell::Get();
        // Only the low byte picks the folder, so higher flag bits are ignored: 0x8005 gives 5.
        const bool documentsAsked = (folder & 0xFF) == 5;
        // At most 259 characters pass, so the copy below writes at most 260 bytes with its
        // terminator.
        if (!documentsAsked || shell.failDocuments || shell.documents.empty() ||
            shell.documents.size() >= 260) {
            return static_cast<std::int32_t>(0x80004005);  // E_FAIL
        }
        std::memcpy(path, shell.documents.c_str(), shell.documents.size() + 1);
        return 0;
    }

    static std::uint32_t GetModuleFileName(char* buffer, std::uint32_t size) {
        const Shell& shell = Shell::Get();
        // A zero size must stop here, or size - 1 below would wrap around.
        if (shell.game.empty() || size == 0) {
            return 0;
        }
        const std::string path = shell.game + "/veilora-sim";
        // Equality cuts too, since the terminator needs a byte: 10 characters with size 10 keep 9
        // and return 10.
        if (path.size() >= size) {
            // Windows cuts the path and reports the full buffer.
            std::memcpy(buffer, path.c_str(), size - 1);
            buffer[size - 1] = '\0';
            return size;
        }
        std::memcpy(buffer, path.c_str(), path.size() + 1);
        return static_cast<std::uint32_t>(path.size());
    }
};
#endif

}  // namespace sim

#ifndef _WIN32
extern "C" SIM_EXPORT const PosixShell posixShell = {
    .GetFolderPath = sim::ShellExports::GetFolderPath,
    .GetModuleFileName = sim::ShellExports::GetModuleFileName,
};
#endif
