#include "config/ini_write_back.h"

#include <cstdio>
#include <string_view>

#include "core/log.h"
#include "host/folders.h"
#include "host/platform.h"

namespace Plugin::Ini {
namespace {

// Beside the file, for as long as a write of it runs.
constexpr std::string_view copySuffix = ".backup";

// Writes `bytes` from the file's start, then reads them back: true when the file holds exactly
// them. The file must be open for reading and writing.
bool Put(std::FILE* file, std::string_view bytes) {
    if (std::fseek(file, 0, SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        return false;
    }
    std::string written(bytes.size() + 1, '\0');
    return std::fread(written.data(), 1, written.size(), file) == bytes.size() &&
           std::ferror(file) == 0 && std::string_view(written).substr(0, bytes.size()) == bytes;
}

// Creates or empties the file, and puts `bytes` in it.
bool WriteWhole(const std::string& path, std::string_view bytes) {
    const platform::File file = platform::OpenBinaryFile(path.c_str(), "w+b");
    return file && Put(file.get(), bytes);
}

void ReportNotOpened(const std::string& path) {
    WriteLog("WARNING", "Configuration file %s cannot be opened for writing; it is left as it was.",
             path.c_str());
}

void ReportNotWritten(const std::string& path) {
    WriteLog("WARNING", "Configuration file %s could not be written; it is left as it was.",
             path.c_str());
}

void WriteNewFile(const std::string& path, const std::string& after) {
    platform::CreateFoldersOnPath(path.c_str());
    platform::File file = platform::OpenBinaryFile(path.c_str(), "w+b");
    if (!file) {
        ReportNotOpened(path);
        return;
    }
    if (!Put(file.get(), after)) {
        file.reset();
        platform::RemoveFile(path.c_str());
        ReportNotWritten(path);
    }
}

}  // namespace

void WriteBack(const std::string& path, const std::optional<std::string>& before,
               const std::string& after) {
    if (!before) {
        WriteNewFile(path, after);
        return;
    }
    const std::string copy = path + std::string(copySuffix);
    // A copy left by an earlier write that could not put the player's text back may be the
    // only one there is.
    if (platform::PathExists(copy.c_str())) {
        WriteLog("WARNING",
                 "Configuration file %s is not rewritten: %s, left by an earlier write that "
                 "failed, may be the only copy of your text.",
                 path.c_str(), copy.c_str());
        return;
    }
    // Opened without emptying it: until the copy is made, nothing of it changes.
    platform::File file = platform::OpenBinaryFile(path.c_str(), "r+b");
    if (!file) {
        ReportNotOpened(path);
        return;
    }
    if (!WriteWhole(copy, *before)) {
        platform::RemoveFile(copy.c_str());
        WriteLog("WARNING",
                 "Configuration file %s is left as it was: no copy of it could be made in %s.",
                 path.c_str(), copy.c_str());
        return;
    }
    // The new text is the old one with lines added, never shorter: writing over the old bytes
    // from the start replaces them all.
    const bool written = Put(file.get(), after);
    file.reset();
    if (written) {
        platform::RemoveFile(copy.c_str());
        return;
    }
    if (WriteWhole(path, *before)) {
        platform::RemoveFile(copy.c_str());
        ReportNotWritten(path);
        return;
    }
    WriteLog("ERROR",
             "Configuration file %s could not be written nor put back; your text is in %s.",
             path.c_str(), copy.c_str());
}

}  // namespace Plugin::Ini
