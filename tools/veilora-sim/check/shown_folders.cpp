/*
 * Makes the plug-in find the check's folders in place of the player's for as long as a
 * ShownFolders object lives. On Windows the constructor looks up the loaded library's import slots
 * for two calls, keeps the addresses they hold and writes functions of its own there, which answer
 * from strings at file scope and pass other questions on to the kept addresses. The destructor
 * puts those addresses back if the library is still loaded. Elsewhere the simulated shell holds
 * both folders, so they are set there and later restored.
 */
#include "tools/veilora-sim/check/shown_folders.h"

#include <stdexcept>

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>

#include <cstring>
#else
#include "sim/shell.h"
#endif

#ifdef _WIN32
namespace {

using FolderPathCall = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);
using ModuleFileNameCall = DWORD(WINAPI*)(HMODULE, LPSTR, DWORD);

// What the plug-in is told, for the one check of this process.
std::string shownDocuments;
std::string shownExecutable;
FolderPathCall windowsFolderPath = nullptr;
ModuleFileNameCall windowsModuleFileName = nullptr;

HRESULT WINAPI ShownFolderPath(HWND window, int folder, HANDLE token, DWORD flags, LPSTR path) {
    // The high bits can carry flags such as CSIDL_FLAG_CREATE, so only the low byte tells which
    // folder is asked for.
    if ((folder & 0xFF) != CSIDL_PERSONAL) {
        return windowsFolderPath(window, folder, token, flags, path);
    }
    // The call brings no buffer size, so nothing can be cut here: the copy relies on ShownPaths
    // being kept short.
    std::memcpy(path, shownDocuments.c_str(), shownDocuments.size() + 1);
    return S_OK;
}

// As Windows answers for the main executable: a path too long is cut and fills the buffer.
DWORD WINAPI ShownModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
    if (module != nullptr) {
        return windowsModuleFileName(module, buffer, size);
    }
    if (size == 0) {
        return 0;
    }
    const DWORD length = static_cast<DWORD>(shownExecutable.size());
    // With a path of 30 characters, a buffer of 31 takes it whole and the answer is 30; a buffer
    // of 20 takes 19 and the NUL, and the answer is 20.
    const DWORD copied = length < size ? length : size - 1;
    std::memcpy(buffer, shownExecutable.data(), copied);
    buffer[copied] = '\0';
    return length < size ? length : size;
}

// The slot of the library's import table through which it calls `name`; null when it imports
// no function of that name.
void** ImportSlot(HMODULE library, const char* name) {
    // A module handle is the address the library is loaded at, and the offsets in its headers
    // count from there.
    auto* const base = reinterpret_cast<unsigned char*>(library);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return nullptr;
    }
    for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         module->Name != 0; ++module) {
        // Loading overwrites the slots with addresses, so the names are read from the parallel
        // table, walked in step with the slots.
        const DWORD namesAt =
            module->OriginalFirstThunk != 0 ? module->OriginalFirstThunk : module->FirstThunk;
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA64*>(base + namesAt);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + module->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL64(names->u1.Ordinal)) {
                continue;
            }
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0) {
                return reinterpret_cast<void**>(&slots->u1.Function);
            }
        }
    }
    return nullptr;
}

bool WriteSlot(void** slot, void* function) {
    // The import table may be read-only once loaded, and a plain write would then fault.
    DWORD previous = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous)) {
        return false;
    }
    *slot = function;
    VirtualProtect(slot, sizeof *slot, previous, &previous);
    return true;
}

// The library's slots of the two calls.
struct Slots {
    HMODULE library = nullptr;
    void** folderPath = nullptr;
    void** moduleFileName = nullptr;
};

Slots FindSlots(const std::string& pluginPath) {
    Slots slots;
    // This finds only a library already loaded, so the plug-in must be loaded before a
    // ShownFolders is made.
    slots.library = GetModuleHandleA(pluginPath.c_str());
    if (slots.library != nullptr) {
        const HMODULE library = slots.library;
        slots.folderPath = ImportSlot(library, "SHGetFolderPathA");
        slots.moduleFileName = ImportSlot(library, "GetModuleFileNameA");
    }
    if (slots.folderPath == nullptr || slots.moduleFileName == nullptr) {
        throw std::runtime_error("the plug-in " + pluginPath +
                                 " does not ask Windows for its folders as the check knows how to "
                                 "answer: it would use the player's own, so it is not started");
    }
    return slots;
}

// Set by the constructor for the destructor. Only one object may live at a time: a second on the
// same library would keep the replacements as Windows' own functions, which would then call
// themselves.
Slots pointed;

}  // namespace

ShownFolders::ShownFolders(const std::string& pluginPath, const ShownPaths& folders)
    : libraryPath(pluginPath) {
    shownDocuments = folders.documents;
    shownExecutable = folders.game + "\\veilora-sim.exe";
    pointed = FindSlots(pluginPath);
    // Kept before the slots are written, since the replacements forward to these addresses.
    windowsFolderPath = reinterpret_cast<FolderPathCall>(*pointed.folderPath);
    windowsModuleFileName = reinterpret_cast<ModuleFileNameCall>(*pointed.moduleFileName);
    if (!WriteSlot(pointed.folderPath, reinterpret_cast<void*>(&ShownFolderPath)) ||
        !WriteSlot(pointed.moduleFileName, reinterpret_cast<void*>(&ShownModuleFileName))) {
        // The destructor does not run when a constructor throws, so the first slot is put back
        // here.
        WriteSlot(pointed.folderPath, reinterpret_cast<void*>(windowsFolderPath));
        throw std::runtime_error("cannot point the plug-in " + pluginPath +
                                 " at the check's folders: it would use the player's own, so it "
                                 "is not started");
    }
}

ShownFolders::~ShownFolders() {
    // A plug-in that refused to start is unloaded already, and its slots with it.
    if (GetModuleHandleA(libraryPath.c_str()) == pointed.library) {
        WriteSlot(pointed.folderPath, reinterpret_cast<void*>(windowsFolderPath));
        WriteSlot(pointed.moduleFileName, reinterpret_cast<void*>(windowsModuleFileName));
    }
}
#else
ShownFolders::ShownFolders(const std::string&, const ShownPaths& folders)
    : previousGame(sim::Shell::Get().GameFolder()),
      previousDocuments(sim::Shell::Get().DocumentsFolder()) {
    sim::Shell::Get().SetGameFolder(folders.game);
    sim::Shell::Get().SetDocumentsFolder(folders.documents);
}

ShownFolders::~ShownFolders() {
    sim::Shell::Get().SetGameFolder(previousGame);
    sim::Shell::Get().SetDocumentsFolder(previousDocuments);
}
#endif
