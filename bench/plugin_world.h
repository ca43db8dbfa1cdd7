// The plug-in started in-process against the simulated game, as the game starts it, for the
// benchmarks: private game and documents folders, Query and Load, the UI natives registered
// and the framework detected.
#pragma once

#include <filesystem>
#include <string>

#include "host/script_functions.h"
#include "host/string_cache.h"

namespace bench {

using SetFloatNative = void (*)(StaticFunctionTag*, StringCache::Ref, StringCache::Ref, float);
using GetFloatNative = float (*)(StaticFunctionTag*, StringCache::Ref, StringCache::Ref);

// The game and documents folders of this process, created on first use and removed at exit.
const std::filesystem::path& GameFolder();
const std::filesystem::path& DocumentsFolder();
std::filesystem::path IniPath();
// A file beside the plug-in's log, for writes that stand in for it.
std::filesystem::path LogFolder();

void WriteIni(const std::string& content);
void RemoveIni();
// An INI file with every "HUD" option on, the other options at their defaults and
// `customElements` custom elements "Bench1", "Bench2", ...
std::string AllHudIni(int customElements);
// The movie path of the _xscale of custom element `number`.
std::string CustomScalePath(int number);

// Resets the simulated game and host and forgets any earlier plug-in instance. The registry
// then holds the game's own UI natives.
void ResetWorld();
// ResetWorld, then the game started without the plug-in, as a host that loaded none starts it:
// the registry holds the game's own UI natives, which may now be called.
void RunGameAlone();
// Query and Load; aborts the benchmark program when either fails.
void StartPlugin();
// Destroys the instance, as a refused load would; the host's records are reset by ResetWorld.
void StopPlugin();
// ResetWorld, the INI file, StartPlugin, the registrars run and the framework detected.
void RunPlugin(const std::string& ini);

// The callback the script VM's registry holds for UI.<name> now.
template <class Native>
Native UiNative(const char* name);

extern template SetFloatNative UiNative<SetFloatNative>(const char* name);
extern template GetFloatNative UiNative<GetFloatNative>(const char* name);

// Hides through the running plug-in's HUD manager; aborts when there was nothing to hide.
void HideNow();
void RestoreNow();

// Stops the program with a message: a benchmark whose world is not as built measures nothing.
[[noreturn]] void Abort(const std::string& message);

}  // namespace bench
