/*
 * Derives the INI and log paths from the two base folders, leaving their layout to
 * sim::PluginFiles, and obtains those bases from the system: existing folders on Windows, a fresh
 * temporary one elsewhere.
 */
#include "folders.h"

#include <stdexcept>

#include "sim/plugin_files.h"

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#else
#include <cstdlib>
#include <string>
#endif

std::filesystem::path Folders::IniPath() const {
    return sim::PluginFiles::Ini(game);
}

std::filesystem::path Folders::LogFolder() const {
    return sim::PluginFiles::LogFolder(documents);
}

std::filesystem::path Folders::LogPath() const {
    return sim::PluginFiles::Log(documents);
}

#ifdef _WIN32
Folders SystemFolders() {
    char program[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    char documents[MAX_PATH];
    // A zero length and a negative HRESULT are the two calls' ways of reporting failure.
    if (length == 0 ||
        SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, documents) < 0) {
        throw std::runtime_error("cannot find the program's folder or the documents folder");
    }
    return {std::filesystem::path(std::string(program, length)).parent_path(),
            std::filesystem::path(documents)};
}
#else
std::filesystem::path NewTemporaryGameFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable string, which
    // then holds the folder's real name.
    std::string folder = (std::filesystem::temp_directory_path() / "veilora-sim-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary game folder");
    }
    return folder;
}
#endif
