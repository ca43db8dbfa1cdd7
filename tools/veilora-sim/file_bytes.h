// Files of the simulated game's folders read and written whole, byte for byte.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Nothing when the file cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Both make the file's folders first and throw std::runtime_error when the file cannot be
// written.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
void AppendFileBytes(const std::filesystem::path& path, const std::string& bytes);
// The lines of a text without their line ends, "\n" or "\r\n".
std::vector<std::string> SplitLines(const std::string& text);
