// A path as the plug-in reads it: on Windows in the ANSI code page of its file calls, natively
// in the bytes the system takes, with '\' read as a folder separator on every build.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The path spelled so; none when the plug-in cannot read it as this path: a letter the code
// page lacks, or natively a '\' in a name.
std::optional<std::string> SpelledForPlugin(const std::filesystem::path& path);

// What spells none of them, for the player: "a letter that the ANSI code page 1252 lacks".
std::string UnspelledWhat();

// The variable that names the temporary folder, for the player to set.
extern const char* const temporaryFolderVariable;
