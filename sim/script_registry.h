// The script VM's registry of native functions. It owns what it holds: natives live on the game
// heap, and the registry frees the one a newer native of the same class and name replaces.
#pragma once

#include "sim/simulation_only.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/script_functions.h"
#include "sim/heap.h"

namespace sim {

class ScriptRegistry : public FunctionRegistry {
public:
    explicit ScriptRegistry(Heap& heap);

    // The native must come from the game heap; anything else is a fault. False when the native
    // is one the registry refuses: it is freed, and the one held before stays.
    bool Add(NativeFunction* function);
    // From now on natives of this name are refused, as a game whose registration fails.
    void Refuse(std::string_view name);
    // A copy, so that a caller can call it while another thread replaces it.
    std::optional<NativeFunction> Find(std::string_view className, std::string_view name) const;
    // Copies of the natives of `className`, in the order their names were first registered: what
    // a caller may call, whoever registered it.
    std::vector<NativeFunction> List(std::string_view className) const;
    // Copies of every native held.
    std::vector<NativeFunction> All() const;
    // Frees every native, and refuses none from now on.
    void Clear();

private:
    struct FreeToHeap {
        Heap* heap;
        void operator()(NativeFunction* function) const { heap->Free(function); }
    };
    using OwnedNative = std::unique_ptr<NativeFunction, FreeToHeap>;

    Heap& heap;
    mutable std::mutex mutex;
    std::vector<OwnedNative> natives;
    std::vector<std::string> refused;
};

}  // namespace sim
