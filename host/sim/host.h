// The simulated script extender: the records and services handed to the plug-in's entry
// points, the listener, the mod-event source and the registrars; the script VM's function
// registry is the game's (sim::Game).
#pragma once

#include "host/sim/simulation_only.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/game_data.h"
#include "host/host_records.h"
#include "host/sim/game.h"
#include "host/sim/messaging.h"
#include "host/sim/mod_event_sources.h"

namespace sim {

// A script value as the VM passes it: none, a bool, an int, a float or a string (a string
// may be absent, as a script's None).
struct ScriptValue {
    enum class Type { None, Bool, Int, Float, String } type = Type::None;
    bool boolean = false;
    std::uint32_t integer = 0;
    float floating = 0.0f;
    std::optional<std::string> text;
};

// A plug-in's two entry points, however the program reaches them: linked in, or exported by a
// library it loaded.
struct PluginEntryPoints {
    bool (*query)(const HostInterface* host, PluginDescriptor* descriptor);
    bool (*load)(const HostInterface* host);
};

// What the plug-in answered while it was loaded.
struct PluginStart {
    PluginDescriptor descriptor{};
    bool queried = false;
    bool loaded = false;
};

// What a plug-in asked for when it registered a listener.
struct RegisteredListener {
    std::uint32_t handle;
    std::optional<std::string> sender;  // none: every sender
};

class Host {
public:
    static constexpr std::uint32_t standardHostVersion = 0x02000110;

    // One host for the life of the process.
    static Host& Get();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The standard host: host version 0x02000110, runtime 0x01050610, not the editor, handle
    // 1, messaging service version 2 with a mod-event source, script service version 1, the
    // game's own eight UI natives in the registry, no listener, sink or registrar.
    void Reset();

    // --- shaping, before the plug-in loads ---
    void SetHostVersion(std::uint32_t version);
    void SetRuntimeVersion(std::uint32_t version);
    void SetEditor(bool editor);
    void SetHandle(std::optional<std::uint32_t> handle);             // none: 0xFFFFFFFF
    void SetMessagingVersion(std::optional<std::uint32_t> version);  // none: no service
    void SetScriptVersion(std::optional<std::uint32_t> version);     // none: no service
    void RefuseListener();
    void RemoveModEventSource();
    // The registry handed to the registrars from now on (the game's by default, and after
    // Reset): a game laid out as the real one is hands over its own VM's.
    void HandRegistrarsTo(FunctionRegistry* registry);

    // --- what the entry points receive ---
    HostInterface* Interface();

    // --- driving ---
    // Loads a plug-in as the script extender does while the game starts: Query, then Load when
    // Query said yes, then every registrar the plug-in handed over.
    PluginStart LoadPlugin(PluginEntryPoints plugin);
    // The two start-up messages from "SKSE": input loaded, then data loaded.
    void SendStartupMessages();
    // LoadPlugin, then SendStartupMessages: the plug-in started as the game starts it.
    PluginStart StartPlugin(PluginEntryPoints plugin);
    // Delivers a host message (sender may be null) to every listener. Like a careless host, it
    // does not sort by the sender a listener asked for, so the listener's own check is what
    // keeps other senders' messages out; Listeners() shows what each listener asked for.
    void SendMessage(std::uint32_t type, const char* sender);
    // Delivers a mod event to every sink, through slot 1 of its table, with the host's
    // mod-event source (or, with `fromOtherSource`, with another source).
    void SendModEvent(const char* name, TESForm* sender, bool fromOtherSource = false);
    // Calls every registrar the plug-in handed over with the VM's function registry.
    void RunRegistrars();
    // A script call of UI.<function> through whatever the registry holds. Throws
    // std::invalid_argument when the registry has no such native or the arguments do not match
    // its parameter types.
    ScriptValue CallUI(const std::string& function, const std::vector<ScriptValue>& arguments);

    // --- observing ---
    std::size_t ListenerCount() const;
    std::vector<RegisteredListener> Listeners() const;
    std::size_t SinkCount() const;
    std::size_t RegistrarCount() const;
    // True when the registry holds the game's own native for UI.<function>.
    bool IsGameNative(const std::string& function) const;

    // Where the game image attaches the plug-in's sinks.
    ModEventSources& ModEvents() { return modEvents; }

private:
    // The host's records call back into it.
    friend struct HostCalls;

    Host();
    // Everything but the script VM's registry, which is the game's.
    void ResetOwnState();

    HostInterface hostInterface{};
    MessagingService messagingService{};
    ScriptService scriptService{};
    std::optional<std::uint32_t> assignedHandle;
    bool messagingPresent = true;
    bool scriptPresent = true;
    bool modEventSourcePresent = true;
    Messaging messaging;
    ModEventSources modEvents;
    std::vector<ScriptRegistrar> registrars;
    FunctionRegistry* registrarRegistry = nullptr;
};

}  // namespace sim
