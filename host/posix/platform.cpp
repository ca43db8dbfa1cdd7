#include "host/platform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <new>

#include "host/posix/shell.h"

namespace platform {
namespace {

constexpr std::int32_t failedLookup = static_cast<std::int32_t>(0x80004005);  // E_FAIL

const PosixShell* Shell() {
    return static_cast<const PosixShell*>(FindProgramExport(posixShellSymbol));
}

// A Windows path with '/' for each '\', in a buffer of its own: the file operations allocate
// nothing, so that they still work once memory has run out. A path too long for the system is
// the empty path, on which every operation fails.
class PosixPath {
public:
    explicit PosixPath(const char* path) {
        const std::size_t length = std::strlen(path);
        if (length >= sizeof converted) {
            return;
        }
        for (std::size_t at = 0; at < length; ++at) {
            converted[at] = path[at] == '\\' ? '/' : path[at];
        }
        converted[length] = '\0';
    }

    const char* c_str() const { return converted; }

private:
    char converted[PATH_MAX] = "";
};

// Unbuffered, so that a failed write leaves nothing in the stream to be written afterwards.
File Unbuffered(std::FILE* opened) {
    File file(opened);
    if (file && std::setvbuf(file.get(), nullptr, _IONBF, 0) != 0) {
        file.reset();
    }
    return file;
}

void ToWindowsPath(char* path) {
    for (; *path != '\0'; ++path) {
        if (*path == '/') {
            *path = '\\';
        }
    }
}

}  // namespace

std::int32_t GetFolderPath(std::int32_t folder, char (&path)[maxPath]) {
    const PosixShell* shell = Shell();
    if (shell == nullptr || shell->GetFolderPath == nullptr) {
        errno = ENOENT;
        return failedLookup;
    }
    const std::int32_t result = shell->GetFolderPath(folder, path);
    if (result >= 0) {
        path[maxPath - 1] = '\0';
        ToWindowsPath(path);
    }
    return result;
}

std::uint32_t LastError() {
    return static_cast<std::uint32_t>(errno);
}

std::uint32_t GetMainExecutablePath(char* buffer, std::uint32_t size) {
    const PosixShell* shell = Shell();
    if (shell == nullptr || shell->GetModuleFileName == nullptr || size == 0) {
        return 0;
    }
    const std::uint32_t length = shell->GetModuleFileName(buffer, size);
    if (length > 0) {
        buffer[length < size ? length : size - 1] = '\0';
        ToWindowsPath(buffer);
    }
    return length;
}

bool MakeDirectory(const char* path) {
    return ::mkdir(PosixPath(path).c_str(), 0755) == 0;
}

bool PathExists(const char* path) {
    struct stat status;
    return ::stat(PosixPath(path).c_str(), &status) == 0;
}

PathKind KindOfPath(const char* path) {
    struct stat status;
    if (::lstat(PosixPath(path).c_str(), &status) != 0) {
        return errno == EACCES ? PathKind::Denied : PathKind::Nothing;
    }
    return S_ISREG(status.st_mode) ? PathKind::File : PathKind::Other;
}

bool IsReadOnlyFile(const char* path) {
    struct stat status;
    return ::stat(PosixPath(path).c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || !MayWriteFile(path));
}

// As the process's effective user and groups, which an open is checked against.
bool MayWriteFile(const char* path) {
    return ::faccessat(AT_FDCWD, PosixPath(path).c_str(), W_OK, AT_EACCESS) == 0;
}

bool MayMakeFileIn(const char* folder) {
    return ::faccessat(AT_FDCWD, PosixPath(folder).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool RemoveFile(const char* path) {
    return std::remove(PosixPath(path).c_str()) == 0;
}

File OpenExclusiveTextWriter(const char* path) {
    const int descriptor = ::open(PosixPath(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return nullptr;
    }
    // Another writer holding the lock is the POSIX form of a sharing violation; truncate only
    // once the file is ours.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(descriptor, 0) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    File file(::fdopen(descriptor, "w"));
    if (!file) {
        ::close(descriptor);
    }
    return file;
}

File OpenBinaryFile(const char* path, const char* mode) {
    File file(std::fopen(PosixPath(path).c_str(), mode));
    // A folder opens here, but not on Windows, and reads as no file can.
    struct stat status;
    if (file && ::fstat(::fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
        file.reset();
        errno = EISDIR;
    }
    return file;
}

// POSIX lets no program keep others from writing a file: the write-back checks what it finds.
File OpenForRewrite(const char* path) {
    return Unbuffered(std::fopen(PosixPath(path).c_str(), "r+b"));
}

File CreateNewFile(const char* path) {
    // As fopen would create it, but only where nothing is.
    const int descriptor =
        ::open(PosixPath(path).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* opened = ::fdopen(descriptor, "w+b");
    if (opened == nullptr) {
        ::close(descriptor);
    }
    return Unbuffered(opened);
}

bool CutTo(std::FILE* file, std::uint64_t size) {
    struct stat status;
    if (::fstat(::fileno(file), &status) != 0) {
        return false;
    }
    return static_cast<std::uint64_t>(status.st_size) <= size ||
           ::ftruncate(::fileno(file), static_cast<off_t>(size)) == 0;
}

void SleepMilliseconds(unsigned milliseconds) {
    timespec duration{static_cast<time_t>(milliseconds / 1000),
                      static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&duration, &duration) != 0 && errno == EINTR) {
    }
}

bool ToLocalTime(std::time_t time, std::tm& local) {
    return ::localtime_r(&time, &local) != nullptr;
}

// A POSIX system names its languages by locale, never by Windows' ids: none of them is known.
InterfaceLanguages CurrentInterfaceLanguages() {
    return {};
}

void* FindProgramExport(const char* name) {
    return ::dlsym(RTLD_DEFAULT, name);
}

ProgramImage MainProgramImage() {
    return {};  // the main program is no Windows executable
}

// The kernel reads the range for a write into a pipe and answers EFAULT where it cannot, instead
// of faulting. A fresh pipe for each question keeps threads apart; a pipe holds far more than
// the few hundred bytes asked here.
bool IsReadableMemory(const void* address, std::size_t size) {
    // As on Windows: a range that wraps past the top of the address space is not readable.
    if (address == nullptr || size == 0 ||
        size > UINTPTR_MAX - reinterpret_cast<std::uintptr_t>(address)) {
        return false;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    const auto* bytes = static_cast<const char*>(address);
    bool readable = true;
    while (readable && size > 0) {
        const ssize_t written = ::write(ends[1], bytes, size);
        readable = written > 0;
        for (ssize_t left = written; readable && left > 0;) {
            char drained[4096];
            const ssize_t read = ::read(ends[0], drained, sizeof drained);
            readable = read > 0;
            left -= read;
        }
        if (readable) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
        }
    }
    ::close(ends[0]);
    ::close(ends[1]);
    return readable;
}

struct CriticalSection::Native {
    pthread_mutex_t mutex;
};

CriticalSection::CriticalSection() {
    static_assert(sizeof(Native) <= sizeof(storage));
    pthread_mutexattr_t attributes;
    ::pthread_mutexattr_init(&attributes);
    ::pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    ::pthread_mutex_init(&(new (storage) Native)->mutex, &attributes);
    ::pthread_mutexattr_destroy(&attributes);
}

CriticalSection::~CriticalSection() {
    ::pthread_mutex_destroy(&native().mutex);
    native().~Native();
}

CriticalSection::Native& CriticalSection::native() {
    return *std::launder(reinterpret_cast<Native*>(storage));
}

void CriticalSection::Enter() {
    ::pthread_mutex_lock(&native().mutex);
}

void CriticalSection::Leave() {
    ::pthread_mutex_unlock(&native().mutex);
}

}  // namespace platform
