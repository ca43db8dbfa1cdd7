// The game process a scenario plays in. veilora-sim plays in the simulated one; the game's image
// (tools/veilora-image) plays the same scenarios with the game laid out in memory as the real
// one is, and reaches the plug-in through that layout.
#pragma once

#include <string>
#include <vector>

#include "host/game_data.h"
#include "host/sim/host.h"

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
};
