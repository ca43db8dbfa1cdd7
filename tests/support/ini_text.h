// The log's lines about the INI file, as the player reads them, from the log's catalogue; the
// options and the files themselves come from tests/support/player_options.h.
#pragma once

#include <string>
#include <vector>

#include "tests/support/log_text.h"
#include "tests/support/player_options.h"

namespace test {

// The log's report of the option `section`:`key` as missing, or as holding an invalid value,
// and its default `defaultText` used instead.
inline std::string NotFoundMessage(const std::string& section, const std::string& key,
                                   const std::string& defaultText) {
    return Logged(logLines.optionNotFound, section.c_str(), key.c_str(), defaultText.c_str());
}
inline std::string InvalidMessage(const std::string& section, const std::string& key,
                                  const std::string& defaultText) {
    return Logged(logLines.optionInvalid, section.c_str(), key.c_str(), defaultText.c_str());
}

// The log's report of every option of `sections` as missing.
inline std::vector<std::string> NotFoundMessages(const std::vector<IniSection>& sections) {
    std::vector<std::string> messages;
    for (const IniSection& section : sections) {
        for (const auto& [key, value] : section.keys) {
            messages.push_back(NotFoundMessage(section.name, key, value));
        }
    }
    return messages;
}

// The log's lines about the INI file at `path` itself.
inline std::string CannotBeReadMessage(const std::string& path) {
    return Logged(logLines.configUnreadable, path.c_str());
}
inline std::string NulByteMessage(const std::string& path, int line) {
    return Logged(logLines.configNulByte, path.c_str(), static_cast<unsigned long>(line));
}
inline std::string CannotBeOpenedMessage(const std::string& path) {
    return Logged(logLines.configNotOpenedForWriting, path.c_str());
}
inline std::string NoCopyMessage(const std::string& path) {
    return Logged(logLines.configNoCopy, path.c_str(), (path + ".backup").c_str());
}
inline std::string NotWrittenMessage(const std::string& path) {
    return Logged(logLines.configNotWritten, path.c_str());
}
inline std::string NotPutBackMessage(const std::string& path) {
    return Logged(logLines.configNotPutBack, path.c_str(), (path + ".backup").c_str());
}
inline std::string ChangedMessage(const std::string& path) {
    return Logged(logLines.configChanged, path.c_str());
}
inline std::string WrittenMeanwhileMessage(const std::string& path) {
    return Logged(logLines.configWrittenMeanwhile, path.c_str());
}
inline std::string OutOfMemoryMessage(const std::string& path) {
    return Logged(logLines.configOutOfMemory, path.c_str());
}
// The lines about a copy found beside the file at `path`, or left there.
inline std::string CopyHoldsMoreMessage(const std::string& path) {
    return Logged(logLines.configCopyHoldsLines, path.c_str(), (path + ".backup").c_str());
}
inline std::string CopyReadOnlyMessage(const std::string& path) {
    return Logged(logLines.configCopyReadOnly, path.c_str(), (path + ".backup").c_str());
}
inline std::string CopyNotAFileMessage(const std::string& path) {
    return Logged(logLines.configCopyNotAFile, path.c_str(), (path + ".backup").c_str());
}
inline std::string CopyUnreadableMessage(const std::string& path) {
    return Logged(logLines.configCopyUnreadable, path.c_str(), (path + ".backup").c_str());
}
inline std::string CopyNotRemovedMessage(const std::string& path) {
    return Logged(logLines.configCopyNotRemoved, path.c_str(), (path + ".backup").c_str());
}

}  // namespace test
