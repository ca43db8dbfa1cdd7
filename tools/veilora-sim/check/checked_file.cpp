/*
 * Reads a whole regular file into a string, with one version for Windows and one for POSIX
 * systems. Both open the path first and then question the open file, so what is judged is what is
 * read, even if the path is given to another file meanwhile. The order is kind, size, memory, then
 * a loop of reads. Each failure becomes a std::runtime_error naming the file, and the opened
 * handle or descriptor is closed on every way out.
 */
#include "tools/veilora-sim/check/checked_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// The plug-in tells the file's size with ftell, whose long holds 31 bits on Windows, where the
// game runs: the check holds every build to that.
constexpr std::uint64_t largestReadFile = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void CannotRead(const std::filesystem::path& file, const std::error_code& reason) {
    throw std::runtime_error("cannot read " + file.string() + ": " + reason.message());
}

[[noreturn]] void NotAFile(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error("cannot check " + file.string() + ": it is " + what +
                             "; give the path of the INI file itself");
}

// Comes before Allocate, so that an oversized file is refused without asking for its memory.
// 2147483647 bytes pass and 2147483648 do not; the limit also keeps the later cast to std::size_t
// from losing bits.
void CheckSize(const std::filesystem::path& file, std::uint64_t size) {
    if (size > largestReadFile) {
        throw std::runtime_error(
            "cannot check " + file.string() + ": it holds " + std::to_string(size) +
            " bytes, and Veilora reads a file of at most " + std::to_string(largestReadFile));
    }
}

// Running out of memory is turned into the same kind of error as the others, so the player's
// message names the file and its size.
std::string Allocate(const std::filesystem::path& file, std::uint64_t size) {
    try {
        return std::string(static_cast<std::size_t>(size), '\0');
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("cannot check " + file.string() +
                                 ": there is not the memory to read its " + std::to_string(size) +
                                 " bytes");
    }
}

#ifdef _WIN32
// Closes the handle when a check throws as well as at a normal return. It must not be copied,
// since both copies would close the same handle.
struct Handle {
    HANDLE handle;
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
};

std::error_code LastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}
#else
struct Descriptor {
    int descriptor;
    ~Descriptor() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
};

// errno has to be read before another system call can change it, so callers pass this straight
// into CannotRead.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Asked only after S_ISREG has failed, so the last answer covers whatever kind the tests above it
// do not name.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "a socket, not a file";
    }
    return "not a regular file";
}
#endif

}  // namespace

#ifdef _WIN32
std::string ReadCheckedFile(const std::filesystem::path& file) {
    // A folder opens only with backup semantics, which is what tells it from a file here.
    const Handle opened{CreateFileW(file.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    if (opened.handle == INVALID_HANDLE_VALUE) {
        CannotRead(file, LastError());
    }
    BY_HANDLE_FILE_INFORMATION information{};
    // A pipe or a device may have no such information to give, so the failure is first explained
    // by the handle's type and only then by the system's error.
    if (!GetFileInformationByHandle(opened.handle, &information)) {
        const DWORD type = GetFileType(opened.handle);
        if (type == FILE_TYPE_PIPE) {
            NotAFile(file, "a named pipe, not a file");
        }
        if (type == FILE_TYPE_CHAR) {
            NotAFile(file, "a device, not a file");
        }
        CannotRead(file, LastError());
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        NotAFile(file, "a folder");
    }
    if (GetFileType(opened.handle) != FILE_TYPE_DISK) {
        NotAFile(file, "not a regular file");
    }
    // Both halves are needed: a file of 4294967296 bytes has a high half of 1 and a low half of 0,
    // and would pass for empty by the low half alone.
    const std::uint64_t size =
        (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    CheckSize(file, size);
    std::string bytes = Allocate(file, size);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // ReadFile counts in a DWORD, so one request is held to 1 GiB; the largest file accepted
        // takes at least two.
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        DWORD read = 0;
        if (!ReadFile(opened.handle, bytes.data() + done, asked, &read, nullptr)) {
            CannotRead(file, LastError());
        }
        if (read == 0) {
            break;  // cut while read: what was read is the copy the plug-in reads
        }
        done += read;
    }
    bytes.resize(done);
    return bytes;
}
#else
std::string ReadCheckedFile(const std::filesystem::path& file) {
    // Opened without waiting, so that a named pipe without a writer is told rather than read.
    const Descriptor opened{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (opened.descriptor < 0) {
        CannotRead(file, LastError());
    }
    struct stat status {};
    if (::fstat(opened.descriptor, &status) != 0) {
        CannotRead(file, LastError());
    }
    // Opening a folder for reading succeeds here, so this test is what refuses it. It also comes
    // before the size is used, which counts a file's bytes only for a regular file.
    if (!S_ISREG(status.st_mode)) {
        NotAFile(file, KindOf(status.st_mode));
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    CheckSize(file, size);
    std::string bytes = Allocate(file, size);
    std::size_t done = 0;
    // A read may give fewer bytes than asked, so `done` carries the position on. The loop stops at
    // the size taken above: bytes added to the file since then are left out.
    while (done < bytes.size()) {
        const ssize_t read = ::read(opened.descriptor, bytes.data() + done, bytes.size() - done);
        // A signal that arrives before any byte is read is no failure of the file; the same read
        // is asked again.
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            CannotRead(file, LastError());
        }
        if (read == 0) {
            break;  // cut while read: what was read is the copy the plug-in reads
        }
        done += static_cast<std::size_t>(read);
    }
    // Drops the zeros no read replaced: a file of 100 bytes cut to 60 while being read gives 60
    // bytes.
    bytes.resize(done);
    return bytes;
}
#endif
