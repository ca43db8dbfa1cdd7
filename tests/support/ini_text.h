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
inline std::string ChangedMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " changed while the game started (another program saved it); it is left as that "
           "program wrote it, and the missing keys are added at the next start.";
}
inline std::string WrittenMeanwhileMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " was written by another program while Veilora wrote it: it holds that program's "
           "text, maybe mixed with Veilora's, and is left as it is. Open it and check its text; "
           "if it is not as you want it, save it again. Keys it lacks are added at the next "
           "start.";
}
inline std::string OutOfMemoryMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path +
           " is left as it was: memory ran out while the missing keys were added; they are "
           "added at the next start.";
}
// The lines about a copy found beside the file at `path`, or left there.
inline std::string CopyHoldsMoreMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + " is not rewritten: " + path +
           ".backup, left by an earlier write, holds lines that the file lacks. Copy into the "
           "file those you want to keep, then delete the copy.";
}
inline std::string CopyReadOnlyMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + " is not rewritten: " + path +
           ".backup, an older copy of it left by an earlier write, is read-only, so Veilora does "
           "not delete it. Delete it, and the missing keys are added at the next start.";
}
inline std::string CopyNotAFileMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + " is not rewritten: " + path +
           ".backup, where a copy of it is kept while it is written, is a folder or something "
           "else than a file. Move it away, and the missing keys are added at the next start.";
}
inline std::string CopyUnreadableMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + " is not rewritten: " + path +
           ".backup, left by an earlier write, cannot be read to compare it with the file. Close "
           "any program that holds it; it is compared again at the next start.";
}
inline std::string CopyNotRemovedMessage(const std::string& path) {
    return "[WARNING] Configuration file " + path + ": " + path +
           ".backup, the copy of its earlier text made for the write, could not be removed; you "
           "may delete it.";
}

}  // namespace test
