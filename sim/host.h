// The simulated script extender: the records and services handed to the plug-in's entry
// points, the listener, the mod-event source and the registrars; the script VM's function
// registry is the game's (sim::Game).
#pragma once

#include "sim/simulation_only.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/game_data.h"
#include "host/host_records.h"
#include "sim/game.h"
#include "sim/messaging.h"
#include "sim/mod_event_sources.h"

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
    // Unloads the library, as the host does with a plug-in that refused; none for a plug-in
    // linked into the program.
    std::function<void()> unload = {};
};

// What the plug-in answered while it was loaded. The name is copied: a refused plug-in's
// library is gone by the time the host is done with it.
struct PluginStart {
    std::uint32_t descriptorVersion = 0;
    std::optional<std::string> name;
    std::uint32_t version = 0;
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
    // game's own eight UI natives in the registry, no listener, sink or registrar, no plug-in
    // loaded yet.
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
    // The host's order is the real one: plug-ins load before the game runs, the game starts at
    // the first registrar call or message 6, and events and script calls come from the running
    // game. A call out of that order throws std::logic_error saying what is out of order.
    //
    // Loads the plug-in as the script extender does, before the game runs: Query, then Load
    // when Query said yes. A refused plug-in is unloaded, once the host has checked that it left
    // nothing registered: anything left stops the process through Fault, as the host would call
    // into unloaded code. Then, done loading, the host sends messages 0 and 1 from "SKSE". Out
    // of order once the host is done loading.
    PluginStart LoadPlugin(const PluginEntryPoints& plugin);
    // The game starts, with no plug-in loaded if LoadPlugin did not come first: RunRegistrars.
    // Out of order once the game runs.
    void StartGame();
    // The two start-up messages from "SKSE": input loaded, then data loaded.
    void SendStartupMessages();
    // LoadPlugin, StartGame, then SendStartupMessages: the plug-in started as the game starts it.
    PluginStart StartPlugin(const PluginEntryPoints& plugin);
    // Delivers a host message (sender may be null) to every listener; message 6 starts the game
    // first. Like a careless host, it does not sort by the sender a listener asked for, so the
    // listener's own check is what keeps other senders' messages out; Listeners() shows what
    // each listener asked for. Out of order before the host is done loading, and before the
    // game runs for any type but 0, 1 and 6.
    void SendMessage(std::uint32_t type, const char* sender);
    // Delivers a mod event to every sink, through slot 1 of its table, with the host's
    // mod-event source (or, with `fromOtherSource`, with another source). Out of order before
    // the game runs.
    void SendModEvent(const char* name, TESForm* sender, bool fromOtherSource = false);
    // Throws SendModEvent's std::logic_error when no mod event may come yet: for a game that
    // sends its events its own way.
    void RequireModEventsAllowed() const;
    // The game starts its script VM, which calls every registrar the plug-in handed over with
    // its function registry.
    void RunRegistrars();
    // A script call of UI.<function> through whatever the registry holds. Throws
    // std::invalid_argument when the registry has no such native or the arguments do not match
    // its parameter types. Out of order before the script VM started (RunRegistrars).
    ScriptValue CallUI(const std::string& function, const std::vector<ScriptValue>& arguments);

    // --- observing ---
    std::size_t ListenerCount() const;
    std::vector<RegisteredListener> Listeners() const;
    std::size_t SinkCount() const;
    std::size_t RegistrarCount() const;
    // True when the registry holds the game's own native for UI.<function>.
    bool IsGameNative(const std::string& function) const;

    // Where the game table attaches the plug-in's sinks.
    ModEventSources& ModEvents() { return modEvents; }

private:
    // The host's records call back into it.
    friend struct HostCalls;

    Host();
    // Everything but the script VM's registry, which is the game's.
    void ResetOwnState();
    // What a refused plug-in left registered with the host, named; empty when nothing.
    std::vector<std::string> LeftRegistered() const;
    void UnloadRefused(const PluginEntryPoints& plugin);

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
    bool loadingDone = false;  // the host loaded its plug-ins (or none) and sent 0 and 1
    bool scriptVmStarted = false;
};

}  // namespace sim
