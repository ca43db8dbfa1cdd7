/*
 * Reads a file whole into memory and, where it cannot, tells a missing file from one that may be
 * there. ReadFileAt opens the path and hands the stream to ReadWhole, which sizes its buffer
 * through SizeOf. Only a failed open leads to the path checks, and only a denied path to the
 * search for the shut folder. A missing file comes back without bytes but not as unreadable, so
 * Config::Load may create it.
 */
#include "config/ini_read.h"

#include <new>

#include "host/platform.h"

namespace Plugin::Ini {

std::optional<std::size_t> SizeOf(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return std::nullopt;
    }
    const long size = std::ftell(file);
    if (size < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(size);
}

std::optional<std::string> ReadWhole(std::FILE* file) {
    const std::optional<std::size_t> size = SizeOf(file);
    if (!size || std::fseek(file, 0, SEEK_SET) != 0) {
        return std::nullopt;
    }
    try {
        std::string bytes(*size, '\0');
        // An empty file asks for 0 bytes and gets 0, so it gives an empty string, not none.
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            return std::nullopt;
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

namespace {

// The parent of the first name on `path` that the system refuses to look at: the folder it may
// not search. Empty where it looks at every name.
std::string ShutFolderOn(const std::string& path) {
    std::size_t parentEnd = 0;
    for (std::size_t end = path.find_first_of("\\/");; end = path.find_first_of("\\/", end + 1)) {
        const std::size_t nameEnd = end == std::string::npos ? path.size() : end;
        // Skips the empty prefix before a leading separator.
        if (nameEnd > parentEnd) {
            switch (platform::KindOfPath(path.substr(0, nameEnd).c_str())) {
                case platform::PathKind::Denied:
                    // With "Data\SKSE\x.ini" and "Data\SKSE" denied, parentEnd is 4 and the result
                    // "Data"; a denied first name has no parent on the path, hence ".".
                    return parentEnd > 0 ? path.substr(0, parentEnd) : std::string(".");
                case platform::PathKind::Nothing:
                    return {};
                case platform::PathKind::File:
                case platform::PathKind::Other:
                    break;
            }
            parentEnd = nameEnd;
        }
        if (end == std::string::npos) {
            return {};
        }
    }
}

}  // namespace

FoundFile ReadFileAt(const std::string& path) {
    FoundFile found;
    if (const platform::File file = platform::OpenBinaryFile(path.c_str(), "rb")) {
        found.bytes = ReadWhole(file.get());
        found.unreadable = !found.bytes;
        return found;
    }
    if (platform::PathExists(path.c_str())) {
        found.unreadable = true;
    } else if (platform::KindOfPath(path.c_str()) == platform::PathKind::Denied) {
        found.shutFolder = ShutFolderOn(path);
        found.unreadable = true;
    }
    return found;
}

}  // namespace Plugin::Ini
