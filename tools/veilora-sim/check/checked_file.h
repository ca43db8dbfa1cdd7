// The player's INI file as the check takes it: a regular file, read whole before anything of the
// check's is made, without waiting on a pipe or reading a device without end.
#pragma once

#include <filesystem>
#include <string>

// The bytes of FILE. Throws std::runtime_error, with one line for the player, when it is not a
// regular file, is larger than the plug-in reads, or cannot be read, with the system's reason when
// it gave one.
std::string ReadCheckedFile(const std::filesystem::path& file);
