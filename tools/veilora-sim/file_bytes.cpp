/*
 * Reads and writes whole files in binary mode, so line ends pass unchanged, and splits text into
 * lines. Writing and appending share one helper and differ only in the open mode.
 */
#include "file_bytes.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes, std::ios::openmode mode) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | mode);
    file << bytes;
    // The flush pushes buffered bytes out while an error can still be thrown; a failed open is
    // caught here too.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

std::optional<std::string> ReadFileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
    Write(path, bytes, std::ios::trunc);
}

void AppendFileBytes(const fs::path& path, const std::string& bytes) {
    Write(path, bytes, std::ios::app);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A line end at the close of the text adds no empty line: "a\r\n\r\nb\n" gives "a", "" and
    // "b", and an empty text gives no lines.
    for (std::string line; std::getline(stream, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}
