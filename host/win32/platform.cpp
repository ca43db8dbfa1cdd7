/*
 * Implements the platform functions on Win32 and the Microsoft C runtime: paths and permissions,
 * opening files, time and languages, the program's image, memory checks and a lock. Failures come
 * back as false, null, an empty value or a system code, not as exceptions. Callers who want the
 * cause of a failed Win32 call must ask LastError at once. OpenForRewrite and CreateNewFile share
 * one helper that keeps other writers out and turns buffering off, and CutTo can then shorten such
 * a file.
 */
#include "host/platform.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <windows.h>

// After windows.h, which it needs.
#include <psapi.h>

#include <cstdint>
#include <new>

namespace platform {

// Gives back the shell's HRESULT, where 0 is success. The shell may write up to MAX_PATH
// characters, so the array must be at least that long.
std::int32_t GetFolderPath(std::int32_t folder, char (&path)[maxPath]) {
    return ::SHGetFolderPathA(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path);
}

// Kept per thread and overwritten by later system calls, so read it directly after the call that
// failed.
std::uint32_t LastError() {
    return ::GetLastError();
}

// Gives the length without the terminator. A result equal to `size` means the path was cut off.
std::uint32_t GetMainExecutablePath(char* buffer, std::uint32_t size) {
    return ::GetModuleFileNameA(nullptr, buffer, size);
}

// Also false when the directory already exists; LastError tells that case apart.
bool MakeDirectory(const char* path) {
    return ::CreateDirectoryA(path, nullptr) != 0;
}

bool PathExists(const char* path) {
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

PathKind KindOfPath(const char* path) {
    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // A refusal is kept apart from absence, since something may exist there that this program
        // cannot see.
        return ::GetLastError() == ERROR_ACCESS_DENIED ? PathKind::Denied : PathKind::Nothing;
    }
    // Reparse points such as symbolic links count as Other even when they lead to a file.
    constexpr DWORD notAFile =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
    return (attributes & notAFile) == 0 ? PathKind::File : PathKind::Other;
}

bool IsReadOnlyFile(const char* path) {
    const DWORD attributes = ::GetFileAttributesA(path);
    // The attribute is tested first, which spares the trial opening. Directories are excluded
    // before it because MayWriteFile can open them as well.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           ((attributes & FILE_ATTRIBUTE_READONLY) != 0 || !MayWriteFile(path));
}

namespace {

// Asks for `access` to what is at `path` without changing it: opened as it is, shared with every
// other program, and closed. Only a refusal of the permission counts.
bool MayOpenFor(const char* path, DWORD access) {
    // OPEN_EXISTING keeps the trial from creating anything, and FILE_FLAG_BACKUP_SEMANTICS is what
    // allows a folder to be opened, as MayMakeFileIn needs.
    const HANDLE handle =
        ::CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // A missing path or a sharing conflict gives true, so true does not prove that the file
        // exists or can be opened now.
        return ::GetLastError() != ERROR_ACCESS_DENIED;
    }
    ::CloseHandle(handle);
    return true;
}

}  // namespace

bool MayWriteFile(const char* path) {
    return MayOpenFor(path, GENERIC_WRITE);
}

bool MayMakeFileIn(const char* folder) {
    return MayOpenFor(folder, FILE_ADD_FILE);
}

bool RemoveFile(const char* path) {
    return ::DeleteFileA(path) != 0;
}

// An existing file is emptied as soon as it is opened. Others may still read it, and text mode
// writes each newline as CR LF.
File OpenExclusiveTextWriter(const char* path) {
    return File(::_fsopen(path, "wt", _SH_DENYWR));
}

File OpenBinaryFile(const char* path, const char* mode) {
    return File(std::fopen(path, mode));
}

namespace {

// Unbuffered, so that a failed write leaves nothing in the stream to be written afterwards.
File Unbuffered(std::FILE* opened) {
    File file(opened);
    // The buffering has to be set before the first read or write on the stream. If that fails, the
    // file is closed and an empty File returned.
    if (file && std::setvbuf(file.get(), nullptr, _IONBF, 0) != 0) {
        file.reset();
    }
    return file;
}

// Shared with readers only: while the file is open, no other program writes it.
File OpenDenyingWriters(const char* path, int flags) {
    // _O_NOINHERIT keeps child processes from inheriting the handle and holding the file open. The
    // permission bits matter only when _O_CREAT makes a new file.
    const int descriptor = ::_sopen(path, flags | _O_RDWR | _O_BINARY | _O_NOINHERIT, _SH_DENYWR,
                                    _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* opened = ::_fdopen(descriptor, "r+b");
    // Without a stream nobody else owns the descriptor, so it is closed here. On success, closing
    // the stream closes it.
    if (opened == nullptr) {
        ::_close(descriptor);
    }
    return Unbuffered(opened);
}

}  // namespace

// With no extra flags the file must already exist, and its old content stays until it is
// overwritten or cut.
File OpenForRewrite(const char* path) {
    return OpenDenyingWriters(path, 0);
}

File CreateNewFile(const char* path) {
    // _O_EXCL makes creation fail when the name is taken, in one step, so no other program can
    // slip in between a check and the creation.
    return OpenDenyingWriters(path, _O_CREAT | _O_EXCL);
}

bool CutTo(std::FILE* file, std::uint64_t size) {
    const __int64 length = ::_filelengthi64(::_fileno(file));
    if (length < 0) {
        return false;
    }
    // Only shortens: a 40-byte file cut to 100 stays as it is and counts as success. The cast of
    // `size` is reached only when it is below the length, so it fits the signed type.
    return static_cast<std::uint64_t>(length) <= size ||
           ::_chsize_s(::_fileno(file), static_cast<__int64>(size)) == 0;
}

void SleepMilliseconds(unsigned milliseconds) {
    ::Sleep(milliseconds);
}

bool ToLocalTime(std::time_t time, std::tm& local) {
    // Microsoft's localtime_s takes the result first and the time second, and returns 0 on
    // success.
    return ::localtime_s(&local, &time) == 0;
}

InterfaceLanguages CurrentInterfaceLanguages() {
    return {.user = ::GetUserDefaultUILanguage(), .system = ::GetSystemDefaultUILanguage()};
}

void* FindProgramExport(const char* name) {
    // The null module name means the program's executable, not the library this code may be linked
    // into. The result is null when the name is not exported.
    return reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA(nullptr), name));
}

ProgramImage MainProgramImage() {
    MODULEINFO module{};
    if (::K32GetModuleInformation(::GetCurrentProcess(), ::GetModuleHandleW(nullptr), &module,
                                  sizeof module) == 0) {
        return {};
    }
    return {.base = static_cast<const std::byte*>(module.lpBaseOfDll), .size = module.SizeOfImage};
}

// Walks the range region by region and stops at the first one that cannot be read. The answer
// holds only for the moment of the call, as another thread may change the memory afterwards.
bool IsReadableMemory(const void* address, std::size_t size) {
    // A range that wraps past the top of the address space would end below its start: the walk
    // below would not run at all.
    if (address == nullptr || size == 0 ||
        size > UINTPTR_MAX - reinterpret_cast<std::uintptr_t>(address)) {
        return false;
    }
    constexpr DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                               PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    const auto* at = static_cast<const std::byte*>(address);
    const std::byte* const end = at + size;
    while (at < end) {
        MEMORY_BASIC_INFORMATION region;
        // Guard pages are refused even when their protection is readable, because touching one
        // raises an exception and removes its guard.
        if (::VirtualQuery(at, &region, sizeof region) != sizeof region ||
            region.State != MEM_COMMIT || (region.Protect & readable) == 0 ||
            (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) {
            return false;
        }
        // Goes to the region's end, not on by its size: a range starting 0x800 bytes into a
        // 0x1000-byte region moves on 0x800 bytes.
        at = static_cast<const std::byte*>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

struct CriticalSection::Native {
    CRITICAL_SECTION section;
};

CriticalSection::CriticalSection() {
    // The section lives in the object's own raw storage, so the size is checked at compile time.
    static_assert(sizeof(Native) <= sizeof(storage));
    ::InitializeCriticalSection(&(new (storage) Native)->section);
}

// No thread may hold or wait for the section at this point. It is deleted before the object
// containing it ends.
CriticalSection::~CriticalSection() {
    ::DeleteCriticalSection(&native().section);
    native().~Native();
}

CriticalSection::Native& CriticalSection::native() {
    // std::launder is needed to reach the object that placement new created in the raw storage.
    return *std::launder(reinterpret_cast<Native*>(storage));
}

// The owning thread may enter again without blocking, but needs one Leave for each Enter.
void CriticalSection::Enter() {
    ::EnterCriticalSection(&native().section);
}

void CriticalSection::Leave() {
    ::LeaveCriticalSection(&native().section);
}

}  // namespace platform
