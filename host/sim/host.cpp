/*
 * Plays the script extender towards a plug-in and gives tests the means to shape, drive and
 * observe it. The plug-in starts from the record Interface() returns, asks it for the messaging
 * and script services, and through them leaves listeners and registrars, which SendMessage and
 * RunRegistrars later call. The static functions in HostCalls and the Host methods meet in one
 * HostParts object. Because the records are changed in place, shaping belongs before the plug-in
 * reads them.
 */
#include "host/sim/host.h"

#include <stdexcept>

#include "host/sim/game.h"
#include "host/sim/host_parts.h"
#include "host/sim/script_vm.h"
#include "host/sim/ui_natives.h"

namespace sim {
namespace {

constexpr std::uint32_t standardHandle = 1;
constexpr std::uint32_t standardMessagingVersion = 2;
constexpr std::uint32_t standardScriptVersion = 1;

// The entry points of the host's records: plain functions, as the plug-in calls them.
struct HostCalls {
    // A service that is switched off is answered like an unknown id, with null. The pointers lead
    // into HostParts itself, so they stay usable after a Reset, which refills the same records.
    static void* FindService(std::uint32_t id) {
        HostParts& host = TheHostParts();
        if (id == HostAPI::messagingServiceID && host.messagingPresent) {
            return &host.messagingService;
        }
        if (id == HostAPI::scriptServiceID && host.scriptPresent) {
            return &host.scriptService;
        }
        return nullptr;
    }

    static std::uint32_t AssignedHandle() {
        // An unset handle becomes noHandle here, so SetHandle with no value is how a test
        // simulates a host that assigned none.
        return TheHostParts().handle.value_or(HostAPI::noHandle);
    }

    static bool Listen(std::uint32_t handle, const char* sender, MessageListener listener) {
        return TheHostParts().messaging.Listen(handle, sender, listener);
    }

    // A plug-in's own message reaches every listener, with no host sender name.
    static bool Dispatch(std::uint32_t, std::uint32_t type, void* data, std::uint32_t dataLength,
                         const char*) {
        TheHostParts().messaging.Deliver(type, nullptr, data, dataLength);
        return true;
    }

    // The source depends on its own flag, so the messaging service can be present while its
    // mod-event source is null.
    static void* EventSource(std::uint32_t id) {
        HostParts& host = TheHostParts();
        return id == HostAPI::modEventSourceID && host.modEventSourcePresent
                   ? host.modEvents.HostSource()
                   : nullptr;
    }

    // Only stores the pointer; RunRegistrars makes the call. There is no check for duplicates, so
    // a registrar handed over twice is called twice in each run.
    static bool AddRegistrar(ScriptRegistrar registrar) {
        if (registrar == nullptr) {
            return false;
        }
        TheHostParts().registrars.push_back(registrar);
        return true;
    }
};

// Takes the parts as an argument because it also runs inside the initializer of TheHostParts,
// where calling that function again would re-enter the initialization of its static.
void ResetHostParts(HostParts& host) {
    host.interface = {
        .hostVersion = Host::standardHostVersion,
        .runtimeVersion = Game::runtimeVersion,
        .editorVersion = 0,
        .isEditor = 0,
        .FindService = HostCalls::FindService,
        .AssignedHandle = HostCalls::AssignedHandle,
    };
    host.messagingService = {
        .version = standardMessagingVersion,
        .Listen = HostCalls::Listen,
        .Dispatch = HostCalls::Dispatch,
        .EventSource = HostCalls::EventSource,
    };
    host.scriptService = {
        .version = standardScriptVersion,
        .AddRegistrar = HostCalls::AddRegistrar,
    };
    host.handle = standardHandle;
    host.messagingPresent = true;
    host.scriptPresent = true;
    host.modEventSourcePresent = true;
    // Listeners, sinks and registrars left by an earlier plug-in go too, so they are not called in
    // the next test.
    host.messaging.Reset();
    host.modEvents.Reset();
    host.registrars.clear();
}

}  // namespace

HostParts& TheHostParts() {
    // Never destroyed: the plug-in keeps the records it was given until the process is gone.
    static HostParts* const parts = [] {
        // The records are filled before the pointer is published, so no caller sees them without
        // their entry points.
        auto* host = new HostParts();
        ResetHostParts(*host);
        return host;
    }();
    return *parts;
}

Host& Host::Get() {
    static Host host;
    return host;
}

// Resets the extender's parts and the script registry, but not the game's files, forms, menus or
// controls, which are left to Game::Reset.
void Host::Reset() {
    ResetHostParts(TheHostParts());
    Game& game = Game::Get();
    // Cleared before the game's natives are added again, so that natives a plug-in added or put in
    // their place do not survive.
    game.functions.Clear();
    AddGameUiNatives(game.functions, game.heap);
}

void Host::SetHostVersion(std::uint32_t version) {
    TheHostParts().interface.hostVersion = version;
}

void Host::SetRuntimeVersion(std::uint32_t version) {
    TheHostParts().interface.runtimeVersion = version;
}

void Host::SetEditor(bool editor) {
    TheHostParts().interface.isEditor = editor ? 1 : 0;
}

void Host::SetHandle(std::optional<std::uint32_t> handle) {
    TheHostParts().handle = handle;
}

// No value hides the service from FindService. A value of 0 is different: the service is still
// found, and reports version 0.
void Host::SetMessagingVersion(std::optional<std::uint32_t> version) {
    HostParts& host = TheHostParts();
    host.messagingPresent = version.has_value();
    host.messagingService.version = version.value_or(0);
}

void Host::SetScriptVersion(std::optional<std::uint32_t> version) {
    HostParts& host = TheHostParts();
    host.scriptPresent = version.has_value();
    host.scriptService.version = version.value_or(0);
}

void Host::RefuseListener() {
    TheHostParts().messaging.RefuseListeners();
}

// Lasts until Reset, which is what sets the flag again.
void Host::RemoveModEventSource() {
    TheHostParts().modEventSourcePresent = false;
}

HostInterface* Host::Interface() {
    return &TheHostParts().interface;
}

void Host::SendMessage(std::uint32_t type, const char* sender) {
    TheHostParts().messaging.Deliver(type, sender);
}

void Host::SendModEvent(const char* name, TESForm* sender, bool fromOtherSource) {
    // Interned in the game's own pool, so the sinks get the same pointer as any other user of that
    // text; a null name is passed on as null.
    const char* interned = name != nullptr ? Game::Get().strings.Intern(name) : nullptr;
    TheHostParts().modEvents.Send(interned, sender, fromOtherSource);
}

void Host::RunRegistrars() {
    // Copied: a registrar may hand over another one while the list is walked.
    const std::vector<ScriptRegistrar> registrars = TheHostParts().registrars;
    // A registrar added during this walk is kept but waits for the next run. The list is not
    // emptied, so a second run calls the earlier ones again.
    for (const ScriptRegistrar registrar : registrars) {
        registrar(&Game::Get().functions);
    }
}

ScriptValue Host::CallUI(const std::string& function, const std::vector<ScriptValue>& arguments) {
    // Looked up on each call, so a plug-in's replacement for a game native is the one that runs.
    const auto native = Game::Get().functions.Find("UI", function);
    if (!native) {
        throw std::invalid_argument("the script VM has no native UI." + function);
    }
    return CallNative(*native, arguments);
}

std::size_t Host::ListenerCount() const {
    return TheHostParts().messaging.Listeners().size();
}

std::vector<RegisteredListener> Host::Listeners() const {
    std::vector<RegisteredListener> registered;
    for (const Messaging::Listener& listener : TheHostParts().messaging.Listeners()) {
        registered.push_back({listener.handle, listener.sender});
    }
    return registered;
}

std::size_t Host::SinkCount() const {
    return TheHostParts().modEvents.SinkCount();
}

std::size_t Host::RegistrarCount() const {
    return TheHostParts().registrars.size();
}

bool Host::IsGameNative(const std::string& function) const {
    const auto native = Game::Get().functions.Find("UI", function);
    // False both when no native has this name and when another callback has taken its place.
    return native && IsGameUiNative(*native);
}

}  // namespace sim
