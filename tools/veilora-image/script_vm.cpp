/*
 * Acts as the script VM for natives registered through a table of slots. ScriptVM lists the
 * natives it accepts, one for each class and name, and a native must have passed through
 * Constructed before Register or Call takes it. A script call runs from CallUI through Find,
 * checks of argument count and types, conversion to VMValue, Call and finally ResultOf; a name
 * with no registered native goes to the simulated host instead. One mutex guards both the list and
 * the record of built natives, and it is released before a native's Run or destroy slot is called.
 */
#include "script_vm.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "game_functions.h"
#include "host/string_cache.h"
#include "sim/fault.h"
#include "sim/game.h"
#include "unexpected_slot.h"

namespace image {
namespace {

// What the bytes of a value that its type does not use hold, and the prefilled result.
constexpr std::uint64_t unusedBytes = 0xA5A5A5A5A5A5A5A5;
// Where the arguments start in the VM's stack, as the argument list's offset answers it.
constexpr std::uint32_t argumentsOffset = 2;
// Values of type none after the arguments: what a native reading past its arguments finds.
constexpr std::size_t valuesBeyond = 8;
constexpr std::uint32_t stackID = 7;

// --- the registry's table ---
void RegisterFunction(VMClassRegistry* self, GameNative* native) {
    EnterGame("the registry's RegisterFunction");
    if (self != ScriptVM::Get().Registry()) {
        sim::Fault("RegisterFunction on something that is not the VM's class registry");
    }
    ScriptVM::Get().Register(native);
}

// The flags are dropped: no stored native changes, and later calls do not depend on them.
void SetFunctionFlags(VMClassRegistry*, const char*, const char*, std::uint32_t) {
    EnterGame("the registry's SetFunctionFlags");
}

void PrintToDebugLog(VMClassRegistry*, const char*, std::uint32_t, std::uint32_t) {
    EnterGame("the registry's PrintToDebugLog");
}

inline constexpr char registryTableName[] = "the VM's class registry";
// Every slot starts with the filler from UnexpectedTable, and then the three slots served here are
// overwritten. The table keeps its full slotCount, so a call through any other slot lands in the
// filler and not past the end.
const auto registryTable = [] {
    auto table = UnexpectedTable<registryTableName, VMClassRegistry::slotCount>();
    table[VMClassRegistry::registerFunctionSlot] = Slot(RegisterFunction);
    table[VMClassRegistry::setFunctionFlagsSlot] = Slot(SetFunctionFlags);
    table[VMClassRegistry::debugLogSlot] = Slot(PrintToDebugLog);
    return table;
}();

// A slot of a native's table, as the VM calls it.
template <class Function>
Function* NativeSlot(const GameNative* native, std::size_t slot) {
    return reinterpret_cast<Function*>(native->table[slot]);
}

// The slot answers a pointer to a StringRef, which is read at once. The text itself may be null,
// which is why Find checks it before comparing.
const char* NameOf(const GameNative* native) {
    return NativeSlot<StringRef*(const GameNative*)>(native, GameNative::nameSlot)(native)->data;
}

const char* ClassNameOf(const GameNative* native) {
    return NativeSlot<StringRef*(const GameNative*)>(native, GameNative::classNameSlot)(native)
        ->data;
}

std::string Described(const std::string& function) {
    return "UI." + function;
}

std::uint64_t TypeCode(sim::ScriptValue::Type type) {
    switch (type) {
        case sim::ScriptValue::Type::Bool:
            return vmType::boolean;
        case sim::ScriptValue::Type::Int:
            return vmType::integer;
        case sim::ScriptValue::Type::Float:
            return vmType::floating;
        case sim::ScriptValue::Type::String:
            return vmType::string;
        case sim::ScriptValue::Type::None:
            break;
    }
    return vmType::none;
}

// The reverse of TypeCode, except that a code outside the four handled here becomes None, so an
// unknown type cannot be told from none in what FindUI answers.
sim::ScriptValue::Type TypeOfCode(std::uint64_t code) {
    switch (code) {
        case vmType::boolean:
            return sim::ScriptValue::Type::Bool;
        case vmType::integer:
            return sim::ScriptValue::Type::Int;
        case vmType::floating:
            return sim::ScriptValue::Type::Float;
        case vmType::string:
            return sim::ScriptValue::Type::String;
        default:
            return sim::ScriptValue::Type::None;
    }
}

// A script's string that is absent (None) reaches the native as a value of type none.
VMValue ValueOf(const sim::ScriptValue& argument) {
    switch (argument.type) {
        case sim::ScriptValue::Type::Bool:
            return BoolValue(argument.boolean);
        case sim::ScriptValue::Type::Int:
            return IntValue(argument.integer);
        case sim::ScriptValue::Type::Float:
            return FloatValue(argument.floating);
        case sim::ScriptValue::Type::String:
            return argument.text ? StringValue(sim::Game::Get().strings.Intern(*argument.text))
                                 : NoneValue();
        case sim::ScriptValue::Type::None:
            break;
    }
    return NoneValue();
}

// Only the bytes the result's type writes are read: 4 for an int or a float, 1 for a bool.
sim::ScriptValue ResultOf(const VMValue& result, std::uint64_t returnType,
                          const std::string& function) {
    sim::ScriptValue value;
    // A native that returns nothing may leave anything in the result, so it is not looked at.
    if (returnType == vmType::none) {
        return value;
    }
    // Call starts the result as type none, so a native that should return a value but wrote
    // nothing is caught here as well as one that wrote the wrong type.
    if (result.type != returnType) {
        throw std::invalid_argument(Described(function) + " wrote a result of type " +
                                    std::to_string(result.type) + ", it returns type " +
                                    std::to_string(returnType));
    }
    switch (returnType) {
        case vmType::boolean: {
            // Read as a byte and not as a bool, so any nonzero value counts as true.
            std::uint8_t byte = 0;
            std::memcpy(&byte, &result.data, 1);
            value.type = sim::ScriptValue::Type::Bool;
            value.boolean = byte != 0;
            return value;
        }
        case vmType::integer:
            value.type = sim::ScriptValue::Type::Int;
            std::memcpy(&value.integer, &result.data, 4);
            return value;
        case vmType::floating:
            value.type = sim::ScriptValue::Type::Float;
            std::memcpy(&value.floating, &result.data, 4);
            return value;
        case vmType::string:
            value.type = sim::ScriptValue::Type::String;
            // A null string leaves the text absent, the counterpart of ValueOf turning an absent
            // text into none.
            if (result.data.str != nullptr) {
                value.text = result.data.str;
            }
            return value;
        default:
            throw std::invalid_argument(Described(function) + " returns type " +
                                        std::to_string(returnType) + ", which no script reads");
    }
}

}  // namespace

// Keeps the pointer without copying, so the text must outlive the value.
VMValue StringValue(const char* internedText) {
    VMValue value{vmType::string, {}};
    value.data.str = internedText;
    return value;
}

// The filler shows up a native that reads more than the integer: IntValue(5) holds the bits
// 0xA5A5A5A500000005, so reading all eight bytes does not give 5.
VMValue IntValue(std::uint32_t integer) {
    VMValue value{vmType::integer, {.bits = unusedBytes}};
    value.data.u = integer;
    return value;
}

VMValue FloatValue(float floating) {
    VMValue value{vmType::floating, {.bits = unusedBytes}};
    value.data.f = floating;
    return value;
}

// Only the lowest byte is meaningful: BoolValue(true) holds the bits 0xA5A5A5A5A5A5A501.
VMValue BoolValue(bool boolean) {
    VMValue value{vmType::boolean, {.bits = unusedBytes}};
    value.data.b = boolean;
    return value;
}

// All bits are zero here, unlike the filler of the numeric values, so a native that reads a string
// from it finds a null pointer.
VMValue NoneValue() {
    return VMValue{vmType::none, {.bits = 0}};
}

// The object is never deleted, so it can still be used while the process destroys its statics on
// exit.
ScriptVM& ScriptVM::Get() {
    static ScriptVM* const vm = new ScriptVM();
    return *vm;
}

ScriptVM::ScriptVM() {
    registry.table = registryTable.data();
}

// Empties only the list of registrations. The natives are not destroyed, and their entries in
// constructed stay until Destructed removes them.
void ScriptVM::Reset() {
    const std::lock_guard lock(mutex);
    natives.clear();
}

// Building again at an address already recorded overwrites its entry, so a reused block carries
// the flag of its latest native.
void ScriptVM::Constructed(GameNative* native, bool isStatic) {
    const std::lock_guard lock(mutex);
    constructed[native] = isStatic;
}

void ScriptVM::Destructed(GameNative* native) {
    const std::lock_guard lock(mutex);
    constructed.erase(native);
}

// Takes the lock itself, so Register and Call ask before taking or needing it for anything else.
bool ScriptVM::WasConstructed(const GameNative* native) const {
    const std::lock_guard lock(mutex);
    return constructed.contains(native);
}

// A native with the same class and name as a listed one takes over its place in the list, and the
// old one is then destroyed; otherwise the native goes at the end.
void ScriptVM::Register(GameNative* native) {
    if (native == nullptr || !WasConstructed(native)) {
        sim::Fault("RegisterFunction with a native the game's constructor did not build");
    }
    sim::Game::Get().heap.Hold(native);
    const char* name = NameOf(native);
    const char* className = ClassNameOf(native);
    GameNative* replaced = nullptr;
    {
        const std::lock_guard lock(mutex);
        for (GameNative*& held : natives) {
            // These compare pointers, not text: two natives count as the same function only when
            // equal names share one interned copy.
            if (NameOf(held) == name && ClassNameOf(held) == className) {
                replaced = held;
                held = native;
                break;
            }
        }
        if (replaced == nullptr) {
            natives.push_back(native);
        }
    }
    // Done after the lock is released, so a destructor that reaches Destructed does not meet the
    // mutex still held here.
    if (replaced != nullptr) {
        // The deleting form: the native destroys itself and frees its block.
        NativeSlot<void*(GameNative*, std::uint32_t)>(replaced, GameNative::destroySlot)(replaced,
                                                                                         1);
    }
}

// Compares text, because callers pass names that need not be interned. The lock covers only the
// search, so the answered native is no longer protected from being replaced by a later Register.
GameNative* ScriptVM::Find(std::string_view className, std::string_view name) const {
    const std::lock_guard lock(mutex);
    for (GameNative* native : natives) {
        const char* nativeName = NameOf(native);
        const char* nativeClass = ClassNameOf(native);
        // Comparing a string_view with a null pointer is undefined, so natives without a name or
        // class are passed over first.
        if (nativeName != nullptr && nativeClass != nullptr && name == nativeName &&
            className == nativeClass) {
            return native;
        }
    }
    return nullptr;
}

// Takes arguments already converted and does not check them against the native's parameters;
// CallUI does that beforehand. Failures the native reports itself, a missing callback or a false
// Run, become exceptions.
VMValue ScriptVM::Call(GameNative* native, const std::vector<VMValue>& arguments) {
    if (!WasConstructed(native)) {
        sim::Fault("the VM was handed a native the game's constructor did not build");
    }
    if (!NativeSlot<bool(GameNative*)>(native, GameNative::hasCallbackSlot)(native)) {
        throw std::invalid_argument(std::string(NameOf(native)) + " has no callback");
    }
    VMArgList list;
    list.offset = argumentsOffset;
    // The values before the offset are recognisable integers, so a native that ignores the offset
    // reads those instead of its arguments. With two arguments the list holds 2 + 2 + 8 = 12
    // values: the first argument is at index 2, and the none values start at index 4.
    list.values.assign(argumentsOffset, IntValue(0x5A5A5A5A));
    list.values.insert(list.values.end(), arguments.begin(), arguments.end());
    list.values.insert(list.values.end(), valuesBeyond, NoneValue());
    VMState state{};
    state.argList = &list;
    // Counts the real arguments only, neither the values before them nor those after.
    state.numArgs = static_cast<std::uint32_t>(arguments.size());
    VMValue baseValue = NoneValue();
    // Type none marks the result as not yet written, which ResultOf relies on.
    VMValue result{vmType::none, {.bits = unusedBytes}};
    using Run = bool(GameNative*, VMValue*, VMClassRegistry*, std::uint32_t, VMValue*, VMState*);
    if (!NativeSlot<Run>(native, GameNative::runSlot)(native, &baseValue, &registry, stackID,
                                                      &result, &state)) {
        throw std::invalid_argument(std::string(NameOf(native)) + "'s Run answered false");
    }
    return result;
}

// A registered native takes precedence over the simulated host's own function of that name.
// Arguments must match in number and type exactly: nothing is defaulted or converted, so an int
// given for a float parameter throws.
sim::ScriptValue ScriptVM::CallUI(const std::string& function,
                                  const std::vector<sim::ScriptValue>& arguments) {
    GameNative* native = Find("UI", function);
    if (native == nullptr) {
        return sim::Host::Get().CallUI(function, arguments);
    }
    const std::uint64_t count =
        NativeSlot<std::uint64_t(GameNative*)>(native, GameNative::parameterCountSlot)(native);
    if (count != arguments.size()) {
        throw std::invalid_argument(Described(function) + " takes " + std::to_string(count) +
                                    " arguments, given " + std::to_string(arguments.size()));
    }
    std::vector<VMValue> values;
    for (std::uint32_t index = 0; index < count; ++index) {
        StringRef parameterName{};
        std::uint64_t type = 0;
        NativeSlot<std::uint64_t*(GameNative*, std::uint32_t, StringRef*, std::uint64_t*)>(
            native, GameNative::parameterSlot)(native, index, &parameterName, &type);
        // An absent string still has type String, so it passes this check for a string parameter
        // and only then becomes a none value in ValueOf.
        if (type != TypeCode(arguments[index].type)) {
            throw std::invalid_argument("argument " + std::to_string(index + 1) + " of " +
                                        Described(function) + " is type " + std::to_string(type) +
                                        ", given type " +
                                        std::to_string(TypeCode(arguments[index].type)));
        }
        values.push_back(ValueOf(arguments[index]));
    }
    std::uint64_t returnType = 0;
    NativeSlot<std::uint64_t*(GameNative*, std::uint64_t*)>(native, GameNative::returnTypeSlot)(
        native, &returnType);
    return ResultOf(Call(native, values), returnType, function);
}

// Looks in the same order as CallUI, registered natives first, so the signature answered belongs
// to the function a call would reach. An empty answer means neither side knows the name.
std::optional<UINative> ScriptVM::FindUI(const std::string& function) const {
    GameNative* native = Find("UI", function);
    if (native == nullptr) {
        const std::optional<NativeFunction> own = sim::Game::Get().functions.Find("UI", function);
        return own ? std::optional<UINative>(DeclaredUINative(*own)) : std::nullopt;
    }
    UINative typed;
    const std::uint64_t count =
        NativeSlot<std::uint64_t(GameNative*)>(native, GameNative::parameterCountSlot)(native);
    for (std::uint32_t index = 0; index < count; ++index) {
        StringRef parameterName{};
        std::uint64_t type = 0;
        NativeSlot<std::uint64_t*(GameNative*, std::uint32_t, StringRef*, std::uint64_t*)>(
            native, GameNative::parameterSlot)(native, index, &parameterName, &type);
        typed.parameters.push_back(TypeOfCode(type));
    }
    std::uint64_t returnType = 0;
    NativeSlot<std::uint64_t*(GameNative*, std::uint64_t*)>(native, GameNative::returnTypeSlot)(
        native, &returnType);
    typed.result = TypeOfCode(returnType);
    return typed;
}

// Registered natives come first, in list order, followed by the game's own functions.
std::vector<std::string> ScriptVM::UINames() const {
    std::vector<std::string> names;
    {
        const std::lock_guard held(mutex);
        for (const GameNative* native : natives) {
            const char* className = ClassNameOf(native);
            if (className != nullptr && std::string_view(className) == "UI") {
                names.emplace_back(NameOf(native));
            }
        }
    }
    for (const NativeFunction& own : sim::Game::Get().functions.List("UI")) {
        // A function of the game that a registered native replaces is already in the list, so its
        // name is not added twice.
        if (std::ranges::find(names, own.name) == names.end()) {
            names.emplace_back(own.name);
        }
    }
    return names;
}

}  // namespace image
