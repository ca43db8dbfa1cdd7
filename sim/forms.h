// The game's forms, as far as the plug-in can tell them apart: the framework's 15 thread forms,
// defined by "Tavrel.esm", and other forms of the game.
#pragma once

#include "sim/simulation_only.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "host/game_data.h"
#include "sim/loaded_files.h"

namespace sim {

class Forms {
public:
    static constexpr int threadCount = 15;
    static constexpr const char* masterFile = "Tavrel.esm";

    // The id of a thread's form inside "Tavrel.esm" (without the load-order index).
    static std::uint32_t ThreadLocalID(int thread);

    explicit Forms(const LoadedFiles& files);
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;
    ~Forms();

    // All 15 thread forms exist, each under its own id.
    void Reset();
    void SetThreads(const std::vector<int>& threads);
    // From now on the id of thread `other` names the form of thread `thread`.
    void SameForm(int thread, int other);

    // The form with this full id; thread forms exist only while "Tavrel.esm" is loaded,
    // under its load-order index at the time of the lookup.
    TESForm* Lookup(std::uint32_t formID);
    // The form the id of this thread names, or null.
    TESForm* ThreadForm(int thread);
    // The player: a form of "Skyrim.esm".
    TESForm* OtherForm();
    // The form the game finds under `formID`, else a form of that id that the game's data does
    // not list (as a form created while the game runs).
    TESForm* FormWithID(std::uint32_t formID);

private:
    const LoadedFiles& files;
    std::array<std::unique_ptr<TESForm>, threadCount> threadForms;
    std::bitset<threadCount> existing;
    // Which thread's form the id of each thread names.
    std::array<int, threadCount> formOf{};
    std::unique_ptr<TESForm> player;
    // Never removed: the plug-in may keep comparing against them.
    std::mutex unlistedMutex;
    std::map<std::uint32_t, std::unique_ptr<TESForm>> unlisted;
};

}  // namespace sim
