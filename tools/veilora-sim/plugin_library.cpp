/*
 * Loads the plug-in library with the system's loader and hands its two entry points to the host.
 * Small wrappers hide the difference between Windows and dlopen; Open uses them to load the file,
 * find both functions by name and build the object. The host gets these functions together with an
 * unload function bound to the object. There is no unloading on destruction, so a library stays
 * mapped unless the host calls that function.
 */
#include "plugin_library.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

#ifdef _WIN32
constexpr const char* pluginFileName = "Veilora.dll";

std::string LastErrorText() {
    return "error " + std::to_string(GetLastError());
}
#else
constexpr const char* pluginFileName = "Veilora.so";
#endif

void* OpenLibrary(const std::string& path, std::string& error) {
#ifdef _WIN32
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        // Read straight after the failure, before another system call can replace the error.
        error = LastErrorText();
    }
    return reinterpret_cast<void*>(module);
#else
    // RTLD_NOW resolves the symbols at once, so a missing one fails here with a message and not
    // later in the middle of a scenario.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        error = dlerror();
    }
    return library;
#endif
}

void CloseLibrary(void* library) {
#ifdef _WIN32
    FreeLibrary(static_cast<HMODULE>(library));
#else
    dlclose(library);
#endif
}

void (*FindEntryPoint(void* library, const char* name))() {
#ifdef _WIN32
    return reinterpret_cast<void (*)()>(GetProcAddress(static_cast<HMODULE>(library), name));
#else
    return reinterpret_cast<void (*)()>(dlsym(library, name));
#endif
}

}  // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::Open(const std::string& path) {
    std::string error;
    void* library = OpenLibrary(path, error);
    if (library == nullptr) {
        throw std::runtime_error("cannot load the plug-in " + path + ": " + error);
    }
    const auto query = FindEntryPoint(library, "SKSEPlugin_Query");
    const auto load = FindEntryPoint(library, "SKSEPlugin_Load");
    if (query == nullptr || load == nullptr) {
        throw std::runtime_error("the plug-in " + path + " does not export " +
                                 (query == nullptr ? "SKSEPlugin_Query" : "SKSEPlugin_Load"));
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(
        library, {
                     .query = reinterpret_cast<decltype(sim::PluginEntryPoints::query)>(query),
                     .load = reinterpret_cast<decltype(sim::PluginEntryPoints::load)>(load),
                 }));
}

PluginLibrary::PluginLibrary(void* library, sim::PluginEntryPoints entryPoints)
    : library(library), entryPoints(std::move(entryPoints)) {
    // The function keeps a pointer to this object, so the object must neither move nor be
    // destroyed before the host is done with it. The deleted copy operations rule out moving too.
    this->entryPoints.unload = [this] { Unload(); };
}

void PluginLibrary::Unload() {
    CloseLibrary(library);
    library = nullptr;
}

bool PluginLibrary::IsMapped(const std::string& path) {
#ifdef _WIN32
    return GetModuleHandleA(path.c_str()) != nullptr;
#else
    // RTLD_NOLOAD never maps the file, but a library already there gains a reference, which the
    // dlclose below gives back.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return false;
    }
    dlclose(library);
    return true;
#endif
}

std::string DefaultPluginPath() {
#ifdef _WIN32
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::filesystem::path program(std::string(path, length));
#else
    // The link names the running program itself, so the result does not depend on the current
    // folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
#endif
    return (program.parent_path() / pluginFileName).string();
}
