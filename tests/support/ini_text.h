// The log's lines about the INI file, as the player reads them; the options and the files
// themselves come from tests/support/player_options.h.
#pragma once

#include <string>
#include <vector>

#include "tests/support/player_options.h"

namespace test {

// The log's report of every option of `sections` as missing.
inline std::vector<std::string> NotFoundMessages(const std::vector<IniSection>& sections) {
    std::vector<std::string> messages;
    for (const IniSection& section : sections) {
        for (const auto& [key, value] : section.keys) {
            messages.push_back("[CONFIG] Configuration option '" + section.name + ":" + key +
                               "' not found. Using default value '" + value + "'.");
        }
    }
    return messages;
}

// The log's lines about the INI file at `path` itself.
inline std::string CannotBeReadMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " cannot be read; the default values are used and the file is left as it is.";
}
inline std::string NulByteMessage(const std::string& path, int line) {
    return "[WARNING] Configuration file " + path + " holds a NUL byte on line " +
           std::to_string(line) + "; what follows it is not read and the file is not rewritten.";
}
inline std::string CannotBeOpenedMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " cannot be opened for writing; it is left as it was.";
}
inline std::string NoCopyMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " is left as it was: no copy of it could be made in " + path + ".backup.";
}
inline std::string NotWrittenMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + " could not be written; it is left as it was.";
}
inline std::string NotPutBackMessage(const std::string& path) {
    return "[ERROR] Configuration file " + path +
           " could not be written nor put back; your text is in " + path + ".backup.";
}
inline std::string CopyInTheWayMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + " is not rewritten: " + path +
           ".backup, left by an earlier write that failed, may be the only copy of your text.";
}

}  // namespace test
