/*
 * Calls native functions with script values, for two signatures: two strings returning a value,
 * and two strings plus a value returning none. CallNative checks the arguments against the
 * declared types, then picks CallSetter or CallGetter, which choose by type code the C++ types
 * Invoke casts the callback to. Texts travel as Refs into the game's string pool. A call that does
 * not fit throws std::invalid_argument before the callback runs.
 */
#include "sim/script_vm.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "host/string_cache.h"
#include "sim/game.h"

namespace sim {
namespace {

using Ref = StringCache::Ref;

std::uint32_t TypeCode(ScriptValue::Type type) {
    switch (type) {
        case ScriptValue::Type::Bool:
            return ScriptType::boolean;
        case ScriptValue::Type::Int:
            return ScriptType::integer;
        case ScriptValue::Type::Float:
            return ScriptType::floating;
        case ScriptValue::Type::String:
            return ScriptType::string;
        case ScriptValue::Type::None:
            break;
    }
    return ScriptType::none;
}

}  // namespace

// The count is tested first, so no parameter type is read from a native with fewer parameters. The
// third type is left open here; CallSetter throws for one it cannot pass.
bool IsSetter(const NativeFunction& function) {
    return function.paramCount == 3 && function.paramTypes[0] == ScriptType::string &&
           function.paramTypes[1] == ScriptType::string && function.resultType == ScriptType::none;
}

// The reverse of TypeCode for the four value types. None stands both for the none code and for any
// code without a script value, so it does not tell the two apart.
ScriptValue::Type ValueTypeOf(std::uint32_t code) {
    switch (code) {
        case ScriptType::boolean:
            return ScriptValue::Type::Bool;
        case ScriptType::integer:
            return ScriptValue::Type::Int;
        case ScriptType::floating:
            return ScriptValue::Type::Float;
        case ScriptType::string:
            return ScriptValue::Type::String;
        default:
            return ScriptValue::Type::None;
    }
}

namespace {

std::string TypeName(std::uint32_t code) {
    switch (code) {
        case ScriptType::none:
            return "none";
        case ScriptType::string:
            return "a string";
        case ScriptType::integer:
            return "an int";
        case ScriptType::floating:
            return "a float";
        case ScriptType::boolean:
            return "a bool";
        default:
            return "type " + std::to_string(code);
    }
}

std::string NameOf(const NativeFunction& function) {
    return std::string(function.className) + "." + function.name;
}

void CheckArguments(const NativeFunction& function, const std::vector<ScriptValue>& arguments) {
    if (function.isStatic == 0) {
        throw std::invalid_argument(NameOf(function) + " is not a static function");
    }
    // Must come before the loop, which indexes `paramTypes` by the number of arguments given.
    if (function.paramCount != arguments.size()) {
        throw std::invalid_argument(NameOf(function) + " takes " +
                                    std::to_string(function.paramCount) + " arguments, given " +
                                    std::to_string(arguments.size()));
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::uint32_t given = TypeCode(arguments[i].type);
        // Types must match exactly, with no conversion: an int given third where a float is
        // declared throws "argument 3 of ... is a float, given an int".
        if (given != function.paramTypes[i]) {
            throw std::invalid_argument(
                "argument " + std::to_string(i + 1) + " of " + NameOf(function) + " is " +
                TypeName(function.paramTypes[i]) + ", given " + TypeName(given));
        }
    }
}

Ref ToRef(const ScriptValue& value) {
    Ref ref;
    // An empty text is still a text and is interned; a value without text leaves the Ref as
    // constructed.
    if (value.text) {
        ref.data = Game::Get().strings.Intern(*value.text);
    }
    return ref;
}

// The function type is put together from `Result` and the deduced argument types, so what a call
// site passes must have exactly the native's parameter types: passing an int for a float would
// call through the wrong type, which is undefined. `tag` lives only for the call, so a native must
// not keep its address.
template <class Result, class... Arguments>
Result Invoke(void (*callback)(), Arguments... arguments) {
    StaticFunctionTag tag;
    return reinterpret_cast<Result (*)(StaticFunctionTag*, Arguments...)>(callback)(&tag,
                                                                                    arguments...);
}

ScriptValue CallSetter(const NativeFunction& function, Ref menu, Ref path,
                       const ScriptValue& value) {
    // Each case reads the member that belongs to the declared type; CheckArguments has already
    // made sure that the value is of that type.
    switch (function.paramTypes[2]) {
        case ScriptType::boolean:
            Invoke<void>(function.callback, menu, path, value.boolean);
            return {};
        case ScriptType::integer:
            Invoke<void>(function.callback, menu, path, value.integer);
            return {};
        case ScriptType::floating:
            Invoke<void>(function.callback, menu, path, value.floating);
            return {};
        case ScriptType::string:
            Invoke<void>(function.callback, menu, path, ToRef(value));
            return {};
        default:
            throw std::invalid_argument("the VM cannot pass " + TypeName(function.paramTypes[2]) +
                                        " to " + NameOf(function));
    }
}

ScriptValue CallGetter(const NativeFunction& function, Ref menu, Ref path) {
    ScriptValue result;
    // The declared result type decides how the callback is cast, so an unsupported one has to
    // throw before any call is made.
    switch (function.resultType) {
        case ScriptType::boolean:
            result.type = ScriptValue::Type::Bool;
            result.boolean = Invoke<bool>(function.callback, menu, path);
            return result;
        case ScriptType::integer:
            result.type = ScriptValue::Type::Int;
            result.integer = Invoke<std::uint32_t>(function.callback, menu, path);
            return result;
        case ScriptType::floating:
            result.type = ScriptValue::Type::Float;
            result.floating = Invoke<float>(function.callback, menu, path);
            return result;
        case ScriptType::string: {
            result.type = ScriptValue::Type::String;
            const Ref text = Invoke<Ref>(function.callback, menu, path);
            // A native may return a Ref without data. The result is then still of type String but
            // gets no text, as building one from a null pointer would be undefined.
            if (text.data != nullptr) {
                result.text = text.data;
            }
            return result;
        }
        default:
            throw std::invalid_argument("the VM cannot take " + TypeName(function.resultType) +
                                        " from " + NameOf(function));
    }
}

}  // namespace

ScriptValue CallNative(const NativeFunction& function, const std::vector<ScriptValue>& arguments) {
    CheckArguments(function, arguments);
    // The count guards the two reads of `paramTypes` after it.
    const bool menuAndPath = function.paramCount >= 2 &&
                             function.paramTypes[0] == ScriptType::string &&
                             function.paramTypes[1] == ScriptType::string;
    if (menuAndPath && function.paramCount == 3 && function.resultType == ScriptType::none) {
        return CallSetter(function, ToRef(arguments[0]), ToRef(arguments[1]), arguments[2]);
    }
    // The result type is not tested here: a native with two strings and no result also reaches
    // CallGetter, which throws for it. One with three parameters and a result fits neither branch
    // and ends at the throw below.
    if (menuAndPath && function.paramCount == 2) {
        return CallGetter(function, ToRef(arguments[0]), ToRef(arguments[1]));
    }
    throw std::invalid_argument("the VM cannot call " + NameOf(function) +
                                ": it is not a (menu, path[, value]) accessor");
}

}  // namespace sim
