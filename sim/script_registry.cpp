/*
 * Owns native functions through pointers that give them back to the game heap, and hands out
 * copies. Add checks a native, takes ownership and then drops it, puts it in the place of an older
 * one or appends it. One mutex guards both the natives and the refused names, and natives are
 * freed while it is held.
 */
#include "sim/script_registry.h"

#include <algorithm>
#include <cstring>

#include "sim/fault.h"

namespace sim {

ScriptRegistry::ScriptRegistry(Heap& gameHeap) : heap(gameHeap) {}

bool ScriptRegistry::Add(NativeFunction* function) {
    if (function == nullptr || !heap.IsBlock(function)) {
        Fault("AddFunction with a native that is not allocated on the game heap");
    }
    if (function->name == nullptr || function->className == nullptr) {
        Fault("AddFunction with a native without a name or a class name");
    }
    const std::lock_guard lock(mutex);
    // Compared by address, before ownership is taken: two owners of one block would free it twice.
    if (std::ranges::any_of(natives,
                            [&](const OwnedNative& held) { return held.get() == function; })) {
        Fault("AddFunction with a native the registry holds already");
    }
    heap.Hold(function);
    // From here the native is freed on any way out that does not move it into `natives`, such as
    // the refusal below.
    OwnedNative added(function, FreeToHeap{&heap});
    // A refusal goes by the function name alone, so it applies to natives of every class.
    if (std::ranges::find(refused, std::string_view(function->name)) != refused.end()) {
        return false;
    }
    const auto same = std::ranges::find_if(natives, [&](const OwnedNative& held) {
        return std::strcmp(held->className, function->className) == 0 &&
               std::strcmp(held->name, function->name) == 0;
    });
    // The assignment frees the older native and keeps its position, so List and All still give the
    // order of first registration.
    if (same != natives.end()) {
        *same = std::move(added);
    } else {
        natives.push_back(std::move(added));
    }
    return true;
}

void ScriptRegistry::Refuse(std::string_view name) {
    const std::lock_guard lock(mutex);
    refused.emplace_back(name);
}

std::optional<NativeFunction> ScriptRegistry::Find(std::string_view className,
                                                   std::string_view name) const {
    const std::lock_guard lock(mutex);
    for (const OwnedNative& held : natives) {
        if (held->className == className && held->name == name) {
            return *held;
        }
    }
    return std::nullopt;
}

std::vector<NativeFunction> ScriptRegistry::List(std::string_view className) const {
    const std::lock_guard lock(mutex);
    std::vector<NativeFunction> listed;
    for (const OwnedNative& held : natives) {
        if (held->className == className) {
            listed.push_back(*held);
        }
    }
    return listed;
}

std::vector<NativeFunction> ScriptRegistry::All() const {
    const std::lock_guard lock(mutex);
    std::vector<NativeFunction> copies;
    for (const OwnedNative& held : natives) {
        copies.push_back(*held);
    }
    return copies;
}

void ScriptRegistry::Clear() {
    const std::lock_guard lock(mutex);
    natives.clear();
    refused.clear();
}

}  // namespace sim
