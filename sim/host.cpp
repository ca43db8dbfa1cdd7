/*
 * Plays the script extender around one plug-in: it hands out records whose function pointers lead
 * back to the single Host, stores what the plug-in registers through them, and calls it later.
 * LoadPlugin comes first, then StartGame, then the start-up messages. loadingDone, scriptVmStarted
 * and the game's own running flag record how far that has come, and the steps that depend on them
 * throw std::logic_error when called out of turn.
 */
#include "sim/host.h"

#include <stdexcept>

#include "sim/fault.h"
#include "sim/game.h"
#include "sim/script_vm.h"
#include "sim/ui_natives.h"

namespace sim {
namespace {

constexpr std::uint32_t standardHandle = 1;
constexpr std::uint32_t standardMessagingVersion = 2;
constexpr std::uint32_t standardScriptVersion = 1;

}  // namespace

// The entry points of the host's records: plain functions, as the plug-in calls them.
struct HostCalls {
    // An unknown id and a service switched off by SetMessagingVersion or SetScriptVersion both
    // give null. The pointers lead into the Host itself and stay valid because it is never
    // destroyed.
    static void* FindService(std::uint32_t id) {
        Host& host = Host::Get();
        if (id == HostAPI::messagingServiceID && host.messagingPresent) {
            return &host.messagingService;
        }
        if (id == HostAPI::scriptServiceID && host.scriptPresent) {
            return &host.scriptService;
        }
        return nullptr;
    }

    static std::uint32_t AssignedHandle() {
        return Host::Get().assignedHandle.value_or(HostAPI::noHandle);
    }

    static bool Listen(std::uint32_t handle, const char* sender, MessageListener listener) {
        return Host::Get().messaging.Listen(handle, sender, listener);
    }

    // A plug-in's own message reaches every listener, with no host sender name.
    static bool Dispatch(std::uint32_t, std::uint32_t type, void* data, std::uint32_t dataLength,
                         const char*) {
        Host::Get().messaging.Deliver(type, nullptr, data, dataLength);
        return true;
    }

    static void* EventSource(std::uint32_t id) {
        Host& host = Host::Get();
        return id == HostAPI::modEventSourceID && host.modEventSourcePresent
                   ? host.modEvents.HostSource()
                   : nullptr;
    }

    // Only stores the registrar; RunRegistrars calls it later. One handed over twice is stored and
    // called twice.
    static bool AddRegistrar(ScriptRegistrar registrar) {
        if (registrar == nullptr) {
            return false;
        }
        Host::Get().registrars.push_back(registrar);
        return true;
    }
};

Host& Host::Get() {
    // Never destroyed: the plug-in keeps the records it was given until the process is gone.
    static Host* const host = new Host();
    return *host;
}

Host::Host() {
    ResetOwnState();
}

// Fills the records anew in place, so pointers a plug-in already holds stay valid and show the
// standard values again. It takes only the address of the game's registry and leaves the contents
// to Reset.
void Host::ResetOwnState() {
    hostInterface = {
        .hostVersion = standardHostVersion,
        .runtimeVersion = Game::runtimeVersion,
        .editorVersion = 0,
        .isEditor = 0,
        .FindService = HostCalls::FindService,
        .AssignedHandle = HostCalls::AssignedHandle,
    };
    messagingService = {
        .version = standardMessagingVersion,
        .Listen = HostCalls::Listen,
        .Dispatch = HostCalls::Dispatch,
        .EventSource = HostCalls::EventSource,
    };
    scriptService = {
        .version = standardScriptVersion,
        .AddRegistrar = HostCalls::AddRegistrar,
    };
    assignedHandle = standardHandle;
    messagingPresent = true;
    scriptPresent = true;
    modEventSourcePresent = true;
    messaging.Reset();
    modEvents.Reset();
    registrars.clear();
    registrarRegistry = &Game::Get().functions;
    loadingDone = false;
    scriptVmStarted = false;
}

// Clear takes out the game's own natives along with a plug-in's, so the game's are put back. The
// game's running flag is not touched here, so after this alone LoadPlugin still throws if the game
// was running.
void Host::Reset() {
    ResetOwnState();
    Game& game = Game::Get();
    game.functions.Clear();
    AddGameUiNatives(game.functions, game.heap);
}

void Host::SetHostVersion(std::uint32_t version) {
    hostInterface.hostVersion = version;
}

void Host::SetRuntimeVersion(std::uint32_t version) {
    hostInterface.runtimeVersion = version;
}

void Host::SetEditor(bool editor) {
    hostInterface.isEditor = editor ? 1 : 0;
}

void Host::SetHandle(std::optional<std::uint32_t> handle) {
    assignedHandle = handle;
}

void Host::SetMessagingVersion(std::optional<std::uint32_t> version) {
    // This flag is what makes FindService return null; the version 0 below only fills the record
    // of an absent service.
    messagingPresent = version.has_value();
    messagingService.version = version.value_or(0);
}

void Host::SetScriptVersion(std::optional<std::uint32_t> version) {
    scriptPresent = version.has_value();
    scriptService.version = version.value_or(0);
}

void Host::RefuseListener() {
    messaging.RefuseListeners();
}

void Host::RemoveModEventSource() {
    modEventSourcePresent = false;
}

void Host::HandRegistrarsTo(FunctionRegistry* registry) {
    // Used at the next RunRegistrars; the host keeps the pointer without owning the registry.
    registrarRegistry = registry;
}

HostInterface* Host::Interface() {
    return &hostInterface;
}

void Host::SendMessage(std::uint32_t type, const char* sender) {
    const auto outOfOrder = [type](const char* why) {
        return std::logic_error("out of order: message " + std::to_string(type) + why);
    };
    if (!loadingDone) {
        throw outOfOrder(" before the host loaded its plug-ins (load comes first)");
    }
    // Marked before the check below, so message 6 passes it and listeners may already call the
    // game's entries while they handle it.
    if (type == HostAPI::messageInputLoaded) {
        Game::Get().MarkRunning();
    }
    const bool beforeTheGame =
        type == HostAPI::messagePostLoad || type == HostAPI::messagePostPostLoad;
    if (!beforeTheGame && !Game::Get().IsRunning()) {
        throw outOfOrder(
            " before the game runs (until then the host sends only messages 0 and 1; its "
            "registrar calls or message 6 start the game)");
    }
    messaging.Deliver(type, sender);
}

void Host::RequireModEventsAllowed() const {
    if (!Game::Get().IsRunning()) {
        throw std::logic_error("out of order: a mod event before the game runs");
    }
}

void Host::SendModEvent(const char* name, TESForm* sender, bool fromOtherSource) {
    // Checked before the name is interned, because the string pool belongs to a game that must run
    // first.
    RequireModEventsAllowed();
    const char* interned = name != nullptr ? Game::Get().strings.Intern(name) : nullptr;
    modEvents.Send(interned, sender, fromOtherSource);
}

PluginStart Host::LoadPlugin(const PluginEntryPoints& plugin) {
    if (loadingDone || Game::Get().IsRunning()) {
        throw std::logic_error(
            "out of order: a plug-in loaded after the host was done loading (it loads plug-ins "
            "once, before the game runs)");
    }
    // Zeroed, so a field the plug-in leaves alone reads back as 0 or null.
    PluginDescriptor descriptor{};
    PluginStart start;
    start.queried = plugin.query(Interface(), &descriptor);
    // The && keeps load from being called after query said no.
    start.loaded = start.queried && plugin.load(Interface());
    start.descriptorVersion = descriptor.descriptorVersion;
    // Copied before UnloadRefused, because the name may lie in the library that it unloads.
    if (descriptor.name != nullptr) {
        start.name = descriptor.name;
    }
    start.version = descriptor.version;
    if (!start.loaded) {
        UnloadRefused(plugin);
    }
    // Set before the messages, as SendMessage throws until loading is done. It stays set after a
    // refusal too, so another LoadPlugin needs a Reset first.
    loadingDone = true;
    SendMessage(HostAPI::messagePostLoad, "SKSE");
    SendMessage(HostAPI::messagePostPostLoad, "SKSE");
    return start;
}

void Host::StartGame() {
    if (Game::Get().IsRunning()) {
        throw std::logic_error("out of order: the game runs already");
    }
    // Matters when no plug-in was loaded: without it the start-up messages that follow would
    // throw.
    loadingDone = true;
    RunRegistrars();
}

std::vector<std::string> Host::LeftRegistered() const {
    std::vector<std::string> left;
    if (!messaging.Listeners().empty()) {
        left.push_back("a listener");
    }
    if (!registrars.empty()) {
        left.push_back("a registrar");
    }
    if (modEvents.SinkCount() != 0) {
        left.push_back("an event sink");
    }
    // The game's own UI natives belong in the registry, so only the others count as left behind.
    for (const NativeFunction& native : Game::Get().functions.All()) {
        if (!IsGameUiNative(native)) {
            left.push_back(std::string("the native ") + native.className + "." + native.name);
        }
    }
    return left;
}

void Host::UnloadRefused(const PluginEntryPoints& plugin) {
    const std::vector<std::string> left = LeftRegistered();
    if (!left.empty()) {
        std::string named = left.front();
        for (std::size_t i = 1; i < left.size(); ++i) {
            // Joins the names as a sentence would. With three of them, i = 1 adds a comma and i =
            // 2 adds "and", giving "a listener, a registrar and an event sink".
            named += (i + 1 == left.size() ? " and " : ", ") + left[i];
        }
        Fault("the refused plug-in left " + named +
              " registered with the host, which unloads it and would call into unloaded code");
    }
    // Empty for a plug-in linked into the program, where calling it would throw
    // std::bad_function_call.
    if (plugin.unload) {
        plugin.unload();
    }
}

void Host::SendStartupMessages() {
    SendMessage(HostAPI::messageInputLoaded, "SKSE");
    SendMessage(HostAPI::messageDataLoaded, "SKSE");
}

PluginStart Host::StartPlugin(const PluginEntryPoints& plugin) {
    const PluginStart start = LoadPlugin(plugin);
    // Must come before the messages: message 6 would mark the game as running, and StartGame would
    // then throw.
    StartGame();
    SendStartupMessages();
    return start;
}

void Host::RunRegistrars() {
    // Marked first, since registrars add their natives through the game table, whose entries stop
    // the process until the game runs.
    Game::Get().MarkRunning();
    scriptVmStarted = true;
    // Copied: a registrar may hand over another one while the list is walked.
    const std::vector<ScriptRegistrar> handedOver = registrars;
    // A registrar handed over during this walk is stored but not called in this round.
    for (const ScriptRegistrar registrar : handedOver) {
        registrar(registrarRegistry);
    }
}

ScriptValue Host::CallUI(const std::string& function, const std::vector<ScriptValue>& arguments) {
    if (!scriptVmStarted) {
        throw std::logic_error("out of order: UI." + function +
                               " called before the script VM started (it starts after the host "
                               "loaded the plug-in, and calls the registrars)");
    }
    const auto native = Game::Get().functions.Find("UI", function);
    if (!native) {
        throw std::invalid_argument("the script VM has no native UI." + function);
    }
    return CallNative(*native, arguments);
}

std::size_t Host::ListenerCount() const {
    return messaging.Listeners().size();
}

std::vector<RegisteredListener> Host::Listeners() const {
    std::vector<RegisteredListener> registered;
    for (const Messaging::Listener& listener : messaging.Listeners()) {
        registered.push_back({listener.handle, listener.sender});
    }
    return registered;
}

std::size_t Host::SinkCount() const {
    return modEvents.SinkCount();
}

std::size_t Host::RegistrarCount() const {
    return registrars.size();
}

// False both when the registry has no such native and when the one it finds is not the game's own.
bool Host::IsGameNative(const std::string& function) const {
    const auto native = Game::Get().functions.Find("UI", function);
    return native && IsGameUiNative(*native);
}

}  // namespace sim
