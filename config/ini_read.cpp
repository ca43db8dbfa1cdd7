/*
 * Loads a file whole into memory, with failure told by an empty optional: ReadFileAt opens the
 * path, and ReadWhole takes the length from SizeOf, then goes back to the start to read.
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
        // An empty file passes: 0 bytes wanted, 0 read, so the result is an empty string, not
        // none.
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            return std::nullopt;
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

FoundFile ReadFileAt(const std::string& path) {
    FoundFile found;
    if (const platform::File file = platform::OpenBinaryFile(path.c_str(), "rb")) {
        found.bytes = ReadWhole(file.get());
        found.unreadable = !found.bytes;
    } else {
        // Tells a file that exists but does not open from one that is absent.
        found.unreadable = platform::PathExists(path.c_str());
    }
    return found;
}

}  // namespace Plugin::Ini
