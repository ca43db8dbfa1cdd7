#include "host/platform.h"

#include <share.h>
#include <shlobj.h>
#include <windows.h>

#include <new>

namespace platform {

std::int32_t GetFolderPath(std::int32_t folder, char (&path)[maxPath]) {
    return ::SHGetFolderPathA(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path);
}

std::uint32_t LastError() {
    return ::GetLastError();
}

std::uint32_t GetMainExecutablePath(char* buffer, std::uint32_t size) {
    return ::GetModuleFileNameA(nullptr, buffer, size);
}

bool MakeDirectory(const char* path) {
    return ::CreateDirectoryA(path, nullptr) != 0;
}

bool PathExists(const char* path) {
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool RemoveFile(const char* path) {
    return ::DeleteFileA(path) != 0;
}

File OpenExclusiveTextWriter(const char* path) {
    return File(::_fsopen(path, "wt", _SH_DENYWR));
}

File OpenBinaryFile(const char* path, const char* mode) {
    return File(std::fopen(path, mode));
}

void SleepMilliseconds(unsigned milliseconds) {
    ::Sleep(milliseconds);
}

bool ToLocalTime(std::time_t time, std::tm& local) {
    return ::localtime_s(&local, &time) == 0;
}

void* FindProgramExport(const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA(nullptr), name));
}

struct CriticalSection::Native {
    CRITICAL_SECTION section;
};

CriticalSection::CriticalSection() {
    static_assert(sizeof(Native) <= sizeof(storage));
    ::InitializeCriticalSection(&(new (storage) Native)->section);
}

CriticalSection::~CriticalSection() {
    ::DeleteCriticalSection(&native().section);
    native().~Native();
}

CriticalSection::Native& CriticalSection::native() {
    return *std::launder(reinterpret_cast<Native*>(storage));
}

void CriticalSection::Enter() {
    ::EnterCriticalSection(&native().section);
}

void CriticalSection::Leave() {
    ::LeaveCriticalSection(&native().section);
}

}  // namespace platform
