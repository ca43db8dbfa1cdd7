// A native the game's script VM can call, built as the script extender builds its own: a block
// of the game's heap, made by the game's native constructor, then given the binding's table. Its
// `Run` reads the script's arguments through the VM's argument list, calls the plug-in's
// callback with the signature the plug-in's record gives, and writes the result.
#include <cstddef>
#include <cstdint>
#include <new>

#include "host/game_1_5_97/binding.h"
#include "host/game_1_5_97/image.h"
#include "host/game_1_5_97/vm_arguments.h"
#include "host/game_heap.h"
#include "host/script_functions.h"
#include "host/string_cache.h"

namespace game_1_5_97 {
namespace {

// AddFunction copies the record's type codes into the game's fields as they are, while Result
// writes vm_type codes. Without this equality both would need a translation.
static_assert(ScriptType::none == vm_type::none && ScriptType::string == vm_type::string &&
                  ScriptType::integer == vm_type::integer &&
                  ScriptType::floating == vm_type::floating &&
                  ScriptType::boolean == vm_type::boolean,
              "the plug-in's type codes are the VM's");

// The game's part, then the plug-in's record, which the native owns from its registration.
struct BoundNative {
    // Must stay first: the game holds a pointer to the block as a pointer to its own native, and
    // Self casts that same address back to a BoundNative.
    GameNative game;
    NativeFunction plugin;
};
// The game's constructor and destructor work on their own native::size bytes at the start of the
// block, so the plug-in's record must begin after them.
static_assert(offsetof(BoundNative, plugin) >= native::size);

using NativeConstructorCall = void* VEILORA_GAME_CALL(void* self, const char* fnName,
                                                      const char* className, std::uint32_t isStatic,
                                                      std::uint32_t numParams);
using NativeDestructorCall = void VEILORA_GAME_CALL(void* self);
using GetParamCall = std::uint64_t* VEILORA_GAME_CALL(void* self, std::uint32_t index,
                                                      const char** nameOut, std::uint64_t* typeOut);
using InvokeCall = std::uint32_t VEILORA_GAME_CALL(void* self, std::uint64_t, std::uint64_t,
                                                   void* registry, VMState* state);
using Fn10Call = const char** VEILORA_GAME_CALL(void* self);
using GetParamNameCall = bool VEILORA_GAME_CALL(void* self, std::uint32_t index, std::uint64_t out);
using ArgOffsetCall = std::uint32_t VEILORA_GAME_CALL(void* argList, VMState* state);
using ArgGetCall = VMValue* VEILORA_GAME_CALL(void* argList, VMState* state, std::uint32_t index,
                                              std::uint32_t offset);
using ValueDestroyCall = void VEILORA_GAME_CALL(VMValue* value);
using StringSetCall = void* VEILORA_GAME_CALL(const char** ref, const char* text);
using RegisterFunctionCall = void VEILORA_GAME_CALL(FunctionRegistry* registry, void* function);

// Both counts include the menu and the path; a setter's third parameter is the new value.
constexpr std::uint32_t getterParams = 2;
constexpr std::uint32_t setterParams = 3;

// Valid only for a block built by AddFunction, since nothing in the object is checked before the
// cast.
BoundNative& Self(void* self) {
    return *static_cast<BoundNative*>(self);
}

bool IsValueType(std::uint32_t type) {
    return type == ScriptType::string || type == ScriptType::integer ||
           type == ScriptType::floating || type == ScriptType::boolean;
}

// The only natives the binding can call: static (menu, path) -> value getters and
// (menu, path, value) setters.
bool IsAccessor(const NativeFunction& function) {
    // What passes here is relied on later: Run has room for three arguments, and CallSetter and
    // CallGetter treat any type they do not name as a string. Allowing another count or type means
    // changing those too.
    if (function.isStatic == 0 || function.paramTypes[0] != ScriptType::string ||
        function.paramTypes[1] != ScriptType::string) {
        return false;
    }
    if (function.paramCount == setterParams) {
        return function.resultType == ScriptType::none && IsValueType(function.paramTypes[2]);
    }
    return function.paramCount == getterParams && IsValueType(function.resultType);
}

// Slot 0, the deleting destructor: the game's destructor, then the block back to the game's heap.
void* VEILORA_GAME_CALL Destroy(void* self, std::uint32_t flags) {
    // The destructor runs whatever the flags say; only the release of the memory depends on the
    // flag. After a release the returned pointer is just an address and must not be read.
    At<NativeDestructorCall>(rva::nativeDestructor)(self);
    if ((flags & native::freeFlag) != 0) {
        GameHeap::Free(self);
    }
    return self;
}

// Gives the address of the field, not the text itself, so the result is good only while the native
// lives. The other getters that return const char** from a field work the same way.
const char** VEILORA_GAME_CALL GetName(void* self) {
    return &Self(self).game.fnName;
}
const char** VEILORA_GAME_CALL GetClassName(void* self) {
    return &Self(self).game.className;
}
const char** VEILORA_GAME_CALL GetStr10(void* self) {
    return &Self(self).game.str10;
}
// The type is written through `out`, which must not be null, and the same pointer comes back.
std::uint64_t* VEILORA_GAME_CALL GetReturnType(void* self, std::uint64_t* out) {
    *out = Self(self).game.returnType;
    return out;
}
// Stands in two slots of the table, 5 and 7, so a change here changes both.
std::uint64_t VEILORA_GAME_CALL GetNumParams(void* self) {
    return Self(self).game.paramsUnk0A;
}
// Handed on to the game's own code, as Invoke, Unk10 and GetParamName are: the native's start is
// laid out by the game's constructor, so the game's functions can work on it directly.
std::uint64_t* VEILORA_GAME_CALL GetParam(void* self, std::uint32_t index, const char** nameOut,
                                          std::uint64_t* typeOut) {
    return At<GetParamCall>(rva::nativeGetParam)(self, index, nameOut, typeOut);
}
bool VEILORA_GAME_CALL IsNative(void*) {
    return true;
}
std::uint8_t VEILORA_GAME_CALL GetUnk40(void* self) {
    return Self(self).game.unk40;
}
bool VEILORA_GAME_CALL Unk0A(void*) {
    return false;
}
std::uint32_t VEILORA_GAME_CALL Unk0B(void*) {
    return 0;
}
std::uint32_t VEILORA_GAME_CALL GetUnk44(void* self) {
    return Self(self).game.unk44;
}
const char** VEILORA_GAME_CALL GetStr48(void* self) {
    return &Self(self).game.str48;
}
void VEILORA_GAME_CALL Unk0E(void*, std::uint32_t) {}
std::uint32_t VEILORA_GAME_CALL Invoke(void* self, std::uint64_t a, std::uint64_t b, void* registry,
                                       VMState* state) {
    return At<InvokeCall>(rva::nativeInvoke)(self, a, b, registry, state);
}
const char** VEILORA_GAME_CALL Unk10(void* self) {
    return At<Fn10Call>(rva::nativeFn10)(self);
}
// Clears `out` before answering false, so a caller that ignores the answer still reads a defined
// value.
bool VEILORA_GAME_CALL Unk11(void*, std::uint32_t, std::uint32_t* out) {
    *out = 0;
    return false;
}
bool VEILORA_GAME_CALL GetParamName(void* self, std::uint32_t index, std::uint64_t out) {
    return At<GetParamNameCall>(rva::nativeFn12)(self, index, out);
}
std::uint8_t VEILORA_GAME_CALL GetUnk41(void* self) {
    return Self(self).game.unk41;
}
void VEILORA_GAME_CALL SetUnk41(void* self, std::uint8_t value) {
    Self(self).game.unk41 = value;
}
// True once AddFunction has stored a callback that is not null. The field serves this test; Run
// calls through the plug-in's record instead.
bool VEILORA_GAME_CALL HasCallback(void* self) {
    return Self(self).game.callback != nullptr;
}

// The result, written as the game's own value setters write it: the old value destroyed, the
// type word, then only the bytes of the kind.
class Result {
public:
    // Keeps the pointer without owning it. A null one is accepted, and each setter then does
    // nothing.
    explicit Result(VMValue* value) : value(value) {}

    void None() {
        if (Reset(vm_type::none)) {
            value->data.u = 0;
        }
    }
    void Bool(bool result) {
        if (Reset(vm_type::boolean)) {
            value->data.b = result;
        }
    }
    void UInt(std::uint32_t result) {
        if (Reset(vm_type::integer)) {
            value->data.u = result;
        }
    }
    void Float(float result) {
        if (Reset(vm_type::floating)) {
            value->data.f = result;
        }
    }
    void String(const char* text) {
        if (Reset(vm_type::string)) {
            At<StringSetCall>(rva::stringSet)(&value->data.str, text);
        }
    }

private:
    // False means there is nowhere to write, and the caller must leave `value` alone. The old
    // value is destroyed before the type changes, because the type word is what says how the old
    // data is to be released.
    bool Reset(std::uint64_t type) {
        if (value == nullptr) {
            return false;
        }
        At<ValueDestroyCall>(rva::valueDestroy)(value);
        value->type = type;
        return true;
    }

    VMValue* value;
};

using Ref = StringCache::Ref;

// Gives the converted text the Ref type that the callback's signature takes for a string.
Ref TextArgument(const VMValue* value) {
    Ref ref;
    ref.data = ArgumentAsText(value);
    return ref;
}

// The record keeps the callback as a plain void() pointer, and this casts it back to its real
// signature before the call. R and the types in Arguments decide how values are passed: a float
// travels in a different register from an integer. Arguments is deduced from what the ArgumentAs
// functions return, so changing one of those return types changes the signature called here.
template <class R, class... Arguments>
R Call(void (*callback)(), Ref menu, Ref path, Arguments... arguments) {
    // Static natives get a null tag, as the script extender's do.
    return reinterpret_cast<R (*)(StaticFunctionTag*, Ref, Ref, Arguments...)>(callback)(
        nullptr, menu, path, arguments...);
}

void CallSetter(const NativeFunction& function, Ref menu, Ref path, const VMValue* argument) {
    switch (function.paramTypes[2]) {
        case ScriptType::boolean:
            Call<void>(function.callback, menu, path, ArgumentAsBool(argument));
            break;
        case ScriptType::integer:
            Call<void>(function.callback, menu, path, ArgumentAsUInt(argument));
            break;
        case ScriptType::floating:
            Call<void>(function.callback, menu, path, ArgumentAsFloat(argument));
            break;
        // Strings: IsAccessor lets through no other type that the cases above do not name.
        default:
            Call<void>(function.callback, menu, path, TextArgument(argument));
            break;
    }
}

// The callback runs before the result is touched, since its return value is the argument of the
// setter. It therefore runs even when the script gave no place for a result.
void CallGetter(const NativeFunction& function, Ref menu, Ref path, Result result) {
    switch (function.resultType) {
        case ScriptType::boolean:
            result.Bool(Call<bool>(function.callback, menu, path));
            break;
        case ScriptType::integer:
            result.UInt(Call<std::uint32_t>(function.callback, menu, path));
            break;
        case ScriptType::floating:
            result.Float(Call<float>(function.callback, menu, path));
            break;
        default:
            // The temporary Ref lives to the end of this statement, so its text is still held
            // while String passes it to the game.
            result.String(Call<Ref>(function.callback, menu, path).data);
            break;
    }
}

// Slot 22. The argument count is the native's own: the VM's count is never read by the game's
// natives either.
bool VEILORA_GAME_CALL Run(void* self, VMValue*, void*, std::uint32_t, VMValue* resultValue,
                           VMState* state) {
    const NativeFunction& function = Self(self).plugin;
    // Starts as nulls, so without a state the conversions below are given null instead of an unset
    // pointer.
    const VMValue* arguments[setterParams] = {};
    if (state != nullptr) {
        // Asked for once, since the same offset serves each argument of this call.
        const std::uint32_t offset = At<ArgOffsetCall>(rva::argListOffset)(state->argList, state);
        // At most three turns, as IsAccessor admits only counts of 2 and 3. The arguments come in
        // the order of paramTypes: menu, path, then a setter's value.
        for (std::uint32_t i = 0; i < function.paramCount; ++i) {
            arguments[i] = At<ArgGetCall>(rva::argListGet)(state->argList, state, i, offset);
        }
    }
    const Ref menu = TextArgument(arguments[0]);
    const Ref path = TextArgument(arguments[1]);
    Result result(resultValue);
    if (function.paramCount == setterParams) {
        CallSetter(function, menu, path, arguments[2]);
        // A setter still writes a result, so that the script does not find an old value there.
        result.None();
    } else {
        CallGetter(function, menu, path, result);
    }
    return true;
}

// The table holds one pointer type for functions of many signatures; the game calls each slot with
// the signature it expects there, so position and signature must agree.
template <class F>
Entry AsEntry(F* function) {
    return reinterpret_cast<Entry>(function);
}

// In the order of the game's IFunction table.
const Entry functionTable[slot::functionSlots] = {
    AsEntry(Destroy),       AsEntry(GetName),      AsEntry(GetClassName), AsEntry(GetStr10),
    AsEntry(GetReturnType), AsEntry(GetNumParams), AsEntry(GetParam),     AsEntry(GetNumParams),
    AsEntry(IsNative),      AsEntry(GetUnk40),     AsEntry(Unk0A),        AsEntry(Unk0B),
    AsEntry(GetUnk44),      AsEntry(GetStr48),     AsEntry(Unk0E),        AsEntry(Invoke),
    AsEntry(Unk10),         AsEntry(Unk11),        AsEntry(GetParamName), AsEntry(GetUnk41),
    AsEntry(SetUnk41),      AsEntry(HasCallback),  AsEntry(Run),
};

// The plug-in's record goes back to the game's heap however the registration ends.
struct RecordFree {
    // Only the memory is given back; no destructor is run on the record.
    NativeFunction* record;
    ~RecordFree() { GameHeap::Free(record); }
};

}  // namespace

// Takes over `function` in each case, so the caller must not use or free it afterwards, whether
// the answer is true or false. True means that the native was handed to the registry; the
// registration call itself returns nothing that could report a failure.
bool AddFunction(FunctionRegistry* registry, NativeFunction* function) {
    // Tested before RecordFree is made, so that there is always a record to give back.
    if (function == nullptr) {
        return false;
    }
    const RecordFree recordFree{function};
    // Refused before anything is allocated, so only the record has to be released.
    if (registry == nullptr || !IsAccessor(*function)) {
        return false;
    }
    void* block = GameHeap::Allocate(sizeof(BoundNative));
    if (block == nullptr) {
        return false;
    }
    // Works on raw memory and fills only the game's part. The plug-in's record is still unset
    // until the copy below, and Destroy does not read it, so the early exit in between can use
    // Destroy.
    At<NativeConstructorCall>(rva::nativeConstructor)(block, function->name, function->className,
                                                      function->isStatic, function->paramCount);
    BoundNative& bound = Self(block);
    if (bound.game.params == nullptr) {
        // Nowhere to write the parameters' types: the game could not call it.
        Destroy(block, native::freeFlag);
        return false;
    }
    // After the game's constructor, as a derived class's table is written after its base's.
    bound.game.table = functionTable;
    // A copy, because the original goes back to the heap when this function returns, while Run
    // reads the record at each later call.
    new (&bound.plugin) NativeFunction(*function);
    bound.game.callback = reinterpret_cast<void*>(function->callback);
    bound.game.returnType = function->resultType;
    for (std::uint32_t i = 0; i < function->paramCount; ++i) {
        // The constructor was told only how many parameters there are, so their types are written
        // here, before the registry sees the native.
        bound.game.params[i].type = function->paramTypes[i];
    }
    // Comes last: from here on the game may use the native, so its table, record, callback and
    // types must be in place.
    Slot<RegisterFunctionCall>(registry, slot::registerFunction)(registry, block);
    return true;
}

}  // namespace game_1_5_97
