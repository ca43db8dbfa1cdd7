// The game's script VM, as far as natives go: its class registry, which the host hands to the
// plug-in's registrars, and its calls of a native through the native's own table of virtual
// operations, with the state, argument list and values laid out as the game's.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_process.h"
#include "game_records.h"
#include "sim/host.h"

namespace image {

// The VM's list of a call's arguments: they start `offset` values into `values`, and after them
// come values of type none, as the VM's stack would hold beyond a call's own arguments.
struct VMArgList {
    std::vector<VMValue> values;
    std::uint32_t offset;
};

class ScriptVM {
public:
    static ScriptVM& Get();
    ScriptVM(const ScriptVM&) = delete;
    ScriptVM& operator=(const ScriptVM&) = delete;

    VMClassRegistry* Registry() { return &registry; }
    // Forgets the natives registered so far (a new game process).
    void Reset();

    // What the game's native constructor and destructor record of the natives they build.
    void Constructed(GameNative* native, bool isStatic);
    void Destructed(GameNative* native);
    bool WasConstructed(const GameNative* native) const;

    // The registry's RegisterFunction: the VM owns the native from now on; one of the same class
    // and name that it held before is destroyed through its table.
    void Register(GameNative* native);
    // The native registered under this class and name, or null.
    GameNative* Find(std::string_view className, std::string_view name) const;

    // Calls `native` as the VM does: its Run, with `arguments` in an argument list and the result
    // value prefilled with bytes no result writes. Answers the result value as Run left it.
    // Throws std::invalid_argument when the native has no callback or Run answers false.
    VMValue Call(GameNative* native, const std::vector<VMValue>& arguments);
    // A script's call of UI.<function>: through the plug-in's native when one is registered,
    // else the game's own. The arguments are checked against the parameter count and types the
    // native's table answers, and the result is read from the bytes its type writes.
    sim::ScriptValue CallUI(const std::string& function,
                            const std::vector<sim::ScriptValue>& arguments);
    // The native CallUI reaches for UI.<function>, typed as its table answers (the game's own as
    // it declares itself); none when neither is there.
    std::optional<UINative> FindUI(const std::string& function) const;
    // The UI natives a script can call: the plug-in's, then the game's own it left in place.
    std::vector<std::string> UINames() const;

private:
    ScriptVM();

    VMClassRegistry registry;
    mutable std::mutex mutex;
    std::map<const GameNative*, bool> constructed;  // native -> static
    std::vector<GameNative*> natives;
};

// A value as the VM lays one out for a call; bytes the type does not use hold a pattern.
VMValue StringValue(const char* internedText);
VMValue IntValue(std::uint32_t value);
VMValue FloatValue(float value);
VMValue BoolValue(bool value);
VMValue NoneValue();

}  // namespace image
