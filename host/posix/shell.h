// POSIX has no shell service for the user's documents folder or for the game's folder, so on
// POSIX the host program answers both questions through this exported record, in the manner of
// SHGetFolderPathA and GetModuleFileNameA. Paths use '/'.
#pragma once

#include <cstdint>

extern "C" {

struct PosixShell {
    // Writes the folder's path (at most 259 characters and a NUL) into `path`; negative on
    // failure.
    std::int32_t (*GetFolderPath)(std::int32_t folder, char* path);
    // Writes the main executable's path into `buffer` as GetModuleFileNameA does.
    std::uint32_t (*GetModuleFileName)(char* buffer, std::uint32_t size);
};
}

inline constexpr const char* posixShellSymbol = "posixShell";
