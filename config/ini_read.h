// Reading the INI file, or the copy the write-back keeps beside it, whole and as the INI library
// reads a file: its size first, then all of it at once.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace Plugin::Ini {

// The open file's size, as the C library tells it from its end (which leaves the file there);
// none when it cannot tell.
std::optional<std::size_t> SizeOf(std::FILE* file);
// The open file's bytes; none when they cannot be had: a size the C library cannot tell, a
// read that stops short, or no memory for them.
std::optional<std::string> ReadWhole(std::FILE* file);

struct FoundFile {
    std::optional<std::string> bytes;  // none when there is no file or it cannot be read
    bool unreadable = false;           // there, or not known not to be, but not read
    // The folder on the way to the file that this process may not search, where the system
    // refused to look for the file: whether the file is there is not known.
    std::string shutFolder;
};

FoundFile ReadFileAt(const std::string& path);

}  // namespace Plugin::Ini
