// Native script functions: the records the script VM's function registry takes.
#pragma once

#include <cstdint>

struct StaticFunctionTag {};

namespace ScriptType {
inline constexpr std::uint32_t none = 0;
inline constexpr std::uint32_t string = 2;
inline constexpr std::uint32_t integer = 3;
inline constexpr std::uint32_t floating = 4;
inline constexpr std::uint32_t boolean = 5;
}  // namespace ScriptType

// Allocated from the GameHeap; the registry owns it once added. The VM calls `callback`
// with the StaticFunctionTag and the arguments, typed as `paramTypes` and `resultType` say.
struct NativeFunction {
    static constexpr std::uint32_t maxParams = 8;

    const char* name;
    const char* className;
    std::uint32_t isStatic;
    std::uint32_t paramCount;
    std::uint32_t paramTypes[maxParams];
    std::uint32_t resultType;
    void (*callback)();
};

struct FunctionRegistry {
    // Takes ownership; replaces the native of the same class and name. False when the native
    // was not registered: the one registered before stays.
    bool AddFunction(NativeFunction* function);
};
