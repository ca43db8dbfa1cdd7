// The operating system as the plug-in uses it. Paths are Windows paths on every build:
// '\' separates folders; the POSIX implementation translates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string_view>

namespace platform {

inline constexpr std::size_t maxPath = 260;
inline constexpr std::int32_t documentsFolder = 5;
inline constexpr std::int32_t createFolderFlag = 0x8000;
// What ends a line of the platform's text files.
#ifdef _WIN32
inline constexpr std::string_view lineEnd = "\r\n";
#else
inline constexpr std::string_view lineEnd = "\n";
#endif

// As SHGetFolderPathA(no window, `folder`, no token, current path, `path`): a negative
// result is a failure.
std::int32_t GetFolderPath(std::int32_t folder, char (&path)[maxPath]);
// The calling thread's last system error code.
std::uint32_t LastError();
// As GetModuleFileNameA(main executable, `buffer`, `size`): the length written, 0 on failure,
// `size` when the path was cut.
std::uint32_t GetMainExecutablePath(char* buffer, std::uint32_t size);

// Creates one directory; false when it could not (it may exist already).
bool MakeDirectory(const char* path);
// True when something (a file or a folder) exists at `path`.
bool PathExists(const char* path);
// What stands at `path`, itself and not what a link there points to. Denied: the system
// refused to look, as a folder on the way does that this process may not search.
enum class PathKind { Nothing, File, Other, Denied };
PathKind KindOfPath(const char* path);
// True when the file at `path` is read-only: marked so (its attribute on Windows, no write
// permission for anyone on POSIX), or this process has no permission to write it. The mark is
// read, not tried, as root may write such a file.
bool IsReadOnlyFile(const char* path);
// Whether this process has the permission to write the existing file at `path`, and to make a
// file in the folder at `folder`, asked of the system without opening, making or changing
// anything. Another program holding the file is no matter of permission.
bool MayWriteFile(const char* path);
bool MayMakeFileIn(const char* folder);
bool RemoveFile(const char* path);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens a text file for writing, truncating it, shared with readers but not with other
// writers; null when it cannot be opened.
File OpenExclusiveTextWriter(const char* path);
// Opens a file in binary `mode` ("rb", "w+b"); null when it cannot be opened, as for a folder.
File OpenBinaryFile(const char* path, const char* mode);
// Opens an existing file for reading and writing in place, or creates one where nothing is,
// without buffering, so that a failed write leaves nothing behind to be written later. Where
// the system can, no other program may write the file while it is open. Null when it cannot be
// opened, or, for a new file, when something is there already.
File OpenForRewrite(const char* path);
File CreateNewFile(const char* path);
// Writes `bytes` over the open file from its start and flushes them; a longer file keeps its
// bytes past them. False when not all of them were written.
bool WriteOver(std::FILE* file, std::string_view bytes);
// Cuts an open file longer than `size` bytes down to that size. A file that is not longer is
// left as it is: it is never filled up to the size.
bool CutTo(std::FILE* file, std::uint64_t size);

// For the tests: another program writing the file just before WriteOver writes `bytes` over it
// and just after (on Windows, a program that ignores how the file is shared). None otherwise.
enum class WriteMoment { Before, After };
using WriteHook = void (*)(std::FILE* file, std::string_view bytes, WriteMoment moment);
void SetWriteHook(WriteHook hook);

void SleepMilliseconds(unsigned milliseconds);

// Converts a calendar time to local time, thread-safely; false when it cannot.
bool ToLocalTime(std::time_t time, std::tm& local);

// The user's and the system's interface languages, as Windows language ids (LANGID: the
// primary language in the low 10 bits); 0, the neutral language, where the system has none.
struct InterfaceLanguages {
    std::uint16_t user = 0;
    std::uint16_t system = 0;
};
InterfaceLanguages CurrentInterfaceLanguages();

// An exported symbol of the process's main program, or null.
void* FindProgramExport(const char* name);

// The process's main executable as loaded: its base and the size of its image, as the
// system's loader keeps them (nothing of the executable is read). Null and 0 where the main
// program is no Windows executable.
struct ProgramImage {
    const std::byte* base = nullptr;
    std::size_t size = 0;
};
ProgramImage MainProgramImage();

// True when every byte of [address, address + size) is committed memory this process may read,
// so that reading it cannot fault; false for a null address, an empty range, or one that wraps
// past the top of the address space.
bool IsReadableMemory(const void* address, std::size_t size);

// A re-entrant lock, as a Windows critical section.
class CriticalSection {
public:
    CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection();

    void Enter();
    void Leave();

private:
    struct Native;
    alignas(16) unsigned char storage[64];
    Native& native();
};

// Holds a critical section for its scope.
class ScopedLock {
public:
    explicit ScopedLock(CriticalSection& section) : section(section) { section.Enter(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock() { section.Leave(); }

private:
    CriticalSection& section;
};

}  // namespace platform
