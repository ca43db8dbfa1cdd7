// A file held open for writing the way another process holding it would, so that the plug-in
// cannot open it for writing, until this object is gone.
#pragma once

#include <cstdio>
#include <filesystem>

class HeldFile {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit HeldFile(const std::filesystem::path& path);
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&&) = delete;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile();

private:
#ifdef _WIN32
    std::FILE* file;
#else
    int descriptor;
#endif
};
