/*
 * Registers eight script natives of class UI, each built from one row of a constant table. The
 * registrar passes over a null registry; otherwise each row becomes a NativeFunction in the game's
 * heap, which is handed to the registry. A row that fails is logged and the walk goes on to the
 * next, while an exception ends the walk and is logged by the registrar.
 */
#include "papyrus/ui_overrides.h"

#include <cstdint>
#include <exception>
#include <new>

#include "core/log.h"
#include "core/log_catalogue.h"
#include "host/game_heap.h"
#include "papyrus/ui_functions.h"

namespace Plugin {
namespace {

// Drops the signature so that functions of different types fit one table field. The compiler then
// no longer checks a callback against its row, so the row's count and types must be kept equal to
// the function's parameters by hand.
template <class Function>
void (*Erased(Function* function))() {
    return reinterpret_cast<void (*)()>(function);
}

struct Override {
    const char* name;
    std::uint32_t paramCount;
    std::uint32_t valueType;  // the setter's third parameter, or none
    std::uint32_t resultType;
    void (*callback)();
};

// Script arguments only: the menu name, the path and, for a setter, the value. The leading
// StaticFunctionTag* is not counted.
constexpr std::uint32_t setterParams = 3;
constexpr std::uint32_t getterParams = 2;

const Override overrides[] = {
    {"SetBool", setterParams, ScriptType::boolean, ScriptType::none, Erased(UI::SetBool)},
    {"SetInt", setterParams, ScriptType::integer, ScriptType::none, Erased(UI::SetInt)},
    {"SetFloat", setterParams, ScriptType::floating, ScriptType::none, Erased(UI::SetFloat)},
    {"SetString", setterParams, ScriptType::string, ScriptType::none, Erased(UI::SetString)},
    {"GetBool", getterParams, ScriptType::none, ScriptType::boolean, Erased(UI::GetBool)},
    {"GetInt", getterParams, ScriptType::none, ScriptType::integer, Erased(UI::GetInt)},
    {"GetFloat", getterParams, ScriptType::none, ScriptType::floating, Erased(UI::GetFloat)},
    {"GetString", getterParams, ScriptType::none, ScriptType::string, Erased(UI::GetString)},
};

// The registry takes the function object, so it comes from the game's heap.
NativeFunction* NewNative(const Override& entry) {
    void* block = GameHeap::Allocate(sizeof(NativeFunction));
    if (block == nullptr) {
        return nullptr;
    }
    // For a getter the third type is none, lying past its count of two.
    return new (block) NativeFunction{
        .name = entry.name,
        .className = "UI",
        .isStatic = 1,
        .paramCount = entry.paramCount,
        .paramTypes = {ScriptType::string, ScriptType::string, entry.valueType},
        .resultType = entry.resultType,
        .callback = entry.callback,
    };
}

void AddOverrides(FunctionRegistry& registry) {
    bool allAdded = true;
    for (const Override& entry : overrides) {
        NativeFunction* function = NewNative(entry);
        // The registry takes the record whether or not it registers the native.
        if (function == nullptr || !registry.AddFunction(function)) {
            // The game's own native stays: scripts still work, only unguarded.
            WriteLog(logLines.uiFunctionNotOverridden, entry.name);
            allAdded = false;
        }
    }
    if (allAdded) {
        WriteLog(logLines.uiFunctionsOverridden);
    }
}

}  // namespace

bool RegisterUiOverrides(FunctionRegistry* registry) {
    if (registry == nullptr) {
        return true;
    }
    // The host's loading thread must never see an exception.
    try {
        // Natives added before an exception stay registered, as nothing here takes them back.
        AddOverrides(*registry);
    } catch (const std::exception& error) {
        WriteLog(logLines.otherFailure, error.what());
    } catch (...) {
        WriteLog(logLines.unknownOverrideFailure);
    }
    return true;
}

}  // namespace Plugin
