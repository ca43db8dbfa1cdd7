#include "held_file.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#ifdef _WIN32
#include <share.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void CannotHold(const std::filesystem::path& path) {
    throw std::runtime_error("cannot hold " + path.string() + " open");
}

}  // namespace

#ifdef _WIN32
// Another program writing the file keeps other writers out by its sharing mode.
HeldFile::HeldFile(const std::filesystem::path& path)
    : file(_fsopen(path.string().c_str(), "ab", _SH_DENYWR)) {
    if (file == nullptr) {
        CannotHold(path);
    }
}

HeldFile::HeldFile(HeldFile&& other) noexcept : file(std::exchange(other.file, nullptr)) {}

HeldFile::~HeldFile() {
    if (file != nullptr) {
        std::fclose(file);
    }
}
#else
// On POSIX an exclusive lock is how one writer keeps the others out.
HeldFile::HeldFile(const std::filesystem::path& path)
    : descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) {
    if (descriptor < 0) {
        CannotHold(path);
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        CannotHold(path);
    }
}

HeldFile::HeldFile(HeldFile&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}

HeldFile::~HeldFile() {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}
#endif
