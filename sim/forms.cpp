#include "sim/forms.h"

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>

// The plug-in sees forms only as addresses; in this game a form is no more than its id, where
// the game keeps it, so that the game's image can hand these forms out as its own.
// A thread form carries the full id it was last found by: its master's load-order index may
// change between lookups.
struct TESForm {
    explicit TESForm(std::uint32_t id) : formID(id) {}

    std::byte unknown00[0x14]{};
    std::atomic<std::uint32_t> formID;
};
static_assert(offsetof(TESForm, formID) == 0x14 && sizeof(std::atomic<std::uint32_t>) == 4);

namespace sim {
namespace {

constexpr std::uint32_t playerID = 0x00000014;

void CheckThread(int thread) {
    if (thread < 0 || thread >= Forms::threadCount) {
        throw std::out_of_range("no thread " + std::to_string(thread) + " (threads are 0 to 14)");
    }
}

}  // namespace

std::uint32_t Forms::ThreadLocalID(int thread) {
    CheckThread(thread);
    switch (thread) {
        case 0:
            return 0x061EEF;
        case 1:
            return 0x062452;
        default:
            return 0x06C62C + static_cast<std::uint32_t>(thread - 2);
    }
}

Forms::Forms(const LoadedFiles& loadedFiles)
    : files(loadedFiles), player(std::make_unique<TESForm>(playerID)) {
    for (int thread = 0; thread < threadCount; ++thread) {
        threadForms[thread] = std::make_unique<TESForm>(ThreadLocalID(thread));
    }
    Reset();
}

Forms::~Forms() = default;

void Forms::Reset() {
    existing.set();
    for (int thread = 0; thread < threadCount; ++thread) {
        formOf[thread] = thread;
    }
}

void Forms::SetThreads(const std::vector<int>& threads) {
    existing.reset();
    for (const int thread : threads) {
        CheckThread(thread);
        existing.set(thread);
    }
}

void Forms::SameForm(int thread, int other) {
    CheckThread(thread);
    CheckThread(other);
    formOf[other] = formOf[thread];
}

TESForm* Forms::Lookup(std::uint32_t formID) {
    if (formID == playerID) {
        return player.get();
    }
    const auto masterIndex = files.IndexOf(masterFile);
    if (!masterIndex || formID >> 24 != *masterIndex) {
        return nullptr;
    }
    for (int thread = 0; thread < threadCount; ++thread) {
        if (existing.test(thread) && (formID & 0x00FFFFFF) == ThreadLocalID(thread)) {
            TESForm* form = threadForms[formOf[thread]].get();
            form->formID.store(formID, std::memory_order_relaxed);
            return form;
        }
    }
    return nullptr;
}

TESForm* Forms::ThreadForm(int thread) {
    const auto masterIndex = files.IndexOf(masterFile);
    if (!masterIndex) {
        CheckThread(thread);
        return nullptr;
    }
    return Lookup(static_cast<std::uint32_t>(*masterIndex) << 24 | ThreadLocalID(thread));
}

TESForm* Forms::OtherForm() {
    return player.get();
}

TESForm* Forms::FormWithID(std::uint32_t formID) {
    if (TESForm* form = Lookup(formID)) {
        return form;
    }
    const std::lock_guard lock(unlistedMutex);
    auto& form = unlisted[formID];
    if (!form) {
        form = std::make_unique<TESForm>(formID);
    }
    return form.get();
}

}  // namespace sim
