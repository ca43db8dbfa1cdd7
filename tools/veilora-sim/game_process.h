// The game process a scenario plays in. veilora-sim plays in the simulated one; the game's image
// (tools/veilora-image) plays the same scenarios with the game laid out in memory as the real
// one is, and reaches the plug-in through that layout.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/game_data.h"
#include "sim/game.h"
#include "sim/host.h"
#include "sim/script_vm.h"

// A UI native as the VM that plays the scenario types it.
struct UINative {
    std::vector<sim::ScriptValue::Type> parameters;
    sim::ScriptValue::Type result = sim::ScriptValue::Type::None;

    // Takes a menu, a path and a value, and answers nothing.
    bool IsSetter() const {
        using Type = sim::ScriptValue::Type;
        return parameters.size() == 3 && parameters[0] == Type::String &&
               parameters[1] == Type::String && result == Type::None;
    }
};

// A native of the simulated registry, typed as it declares itself.
inline UINative DeclaredUINative(const NativeFunction& native) {
    UINative typed{.parameters = {}, .result = sim::ValueTypeOf(native.resultType)};
    for (std::uint32_t index = 0; index < native.paramCount; ++index) {
        typed.parameters.push_back(sim::ValueTypeOf(native.paramTypes[index]));
    }
    return typed;
}

class GameProcess {
public:
    GameProcess() = default;
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    virtual ~GameProcess() = default;

    // Once the standard game and host are set up, before the first line.
    virtual void Begin() {}
    // After each line: what the line shaped is where the plug-in will read it.
    virtual void Settle() {}
    // Delivers a mod event to the plug-in's sinks (with `fromOtherSource`, through a source they
    // were not attached to).
    virtual void SendModEvent(const char* name, TESForm* sender, bool fromOtherSource) = 0;
    // A script's call of UI.<function>. Throws std::invalid_argument when the VM has no such
    // native or the arguments do not match its parameters.
    virtual sim::ScriptValue CallUI(const std::string& function,
                                    const std::vector<sim::ScriptValue>& arguments) = 0;
    // The native that CallUI reaches for UI.<function>, typed as this process's VM types it;
    // none when the VM has no such native.
    virtual std::optional<UINative> FindUI(const std::string& function) = 0;
    // The names of the UI natives a script can call here.
    virtual std::vector<std::string> UINames() = 0;
};

// veilora-sim's process: the simulated host sends the events and calls the natives.
class SimulatedProcess final : public GameProcess {
public:
    void SendModEvent(const char* name, TESForm* sender, bool fromOtherSource) override {
        sim::Host::Get().SendModEvent(name, sender, fromOtherSource);
    }
    sim::ScriptValue CallUI(const std::string& function,
                            const std::vector<sim::ScriptValue>& arguments) override {
        return sim::Host::Get().CallUI(function, arguments);
    }
    std::optional<UINative> FindUI(const std::string& function) override {
        const std::optional<NativeFunction> native =
            sim::Game::Get().functions.Find("UI", function);
        return native ? std::optional<UINative>(DeclaredUINative(*native)) : std::nullopt;
    }
    std::vector<std::string> UINames() override {
        std::vector<std::string> names;
        for (const NativeFunction& native : sim::Game::Get().functions.List("UI")) {
            names.emplace_back(native.name);
        }
        return names;
    }
};
