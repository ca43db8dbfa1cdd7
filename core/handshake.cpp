#include "core/handshake.h"

#include <exception>
#include <memory>
#include <new>

#include "config/config.h"
#include "core/game_choice_log.h"
#include "core/host_services.h"
#include "core/identity.h"
#include "core/instance.h"
#include "core/log.h"
#include "host/game_choice.h"
#include "host/game_image.h"
#include "papyrus/ui_overrides.h"

namespace Plugin {

HostServices hostServices;

namespace {

bool Refuse(const char* message) {
    WriteLog("ERROR", "%s", message);
    return false;
}

// The editor's refusal: an empty message, of which the log writes no line.
constexpr const char* silentRefusal = "";

// The first member of a built instance that is missing, as the load call reports it.
const char* MissingMember(const Instance& built) {
    if (!built.config || !built.config->IsComplete()) {
        return "Failed to create plugin's configuration.";
    }
    if (built.modEventSource == nullptr) {
        return "Failed to acquire mod event dispatcher.";
    }
    if (!built.eventHandler) {
        return "Failed to create plugin's Tavrel event handler.";
    }
    if (!built.hud) {
        return "Failed to create plugin's HUD manager.";
    }
    return nullptr;
}

void OnHostMessage(HostMessage* message) {
    if (instance == nullptr) {
        return;
    }
    try {
        instance->OnMessage(message);
    } catch (const std::exception& error) {
        // The host's thread must never see an exception.
        WriteLog("ERROR", "%s", error.what());
    } catch (...) {
        WriteLog("ERROR", "%s", "Unknown failure while handling a host message.");
    }
}

// The instance as the listener finds it while Load registers, and after. Unless it is kept, it
// is withdrawn before the instance goes: a listener the host already holds, and cannot be made to
// drop, then finds no instance.
class Publication {
public:
    explicit Publication(Instance* built) { instance = built; }
    Publication(const Publication&) = delete;
    Publication& operator=(const Publication&) = delete;
    ~Publication() {
        if (!kept) {
            instance = nullptr;
        }
    }
    void Keep() { kept = true; }
    bool Kept() const { return kept; }

private:
    bool kept = false;
};

constexpr const char* outOfMemoryWhileRegistering = "Out of memory while registering with SKSE.";

// False when the host did not take the listener. Once it has, the load must succeed whatever
// fails after: the host unloads a plug-in whose load fails, and would then call the listener in
// unloaded code. Such a failure withdraws the instance instead, so the listener finds nothing to
// do.
bool Register(Publication& published) {
    try {
        if (!hostServices.messaging->Listen(hostServices.handle, "SKSE", OnHostMessage)) {
            return Refuse("Failed to register SKSE listener.");
        }
    } catch (const std::bad_alloc&) {
        return Refuse(outOfMemoryWhileRegistering);
    }
    WriteLog("LISTENER", "SKSE listener successfully registered.");
    try {
        hostServices.script->AddRegistrar(RegisterUiOverrides);
    } catch (const std::bad_alloc&) {
        WriteLog("ERROR", "%s", outOfMemoryWhileRegistering);
        return true;
    }
    published.Keep();
    return true;
}

bool BuildAndRegister() {
    std::unique_ptr<Instance> built;
    try {
        built = std::make_unique<Instance>();
    } catch (const std::bad_alloc&) {
        return Refuse("Failed to create plugin instance.");
    }
    if (const char* missing = MissingMember(*built)) {
        return Refuse(missing);
    }

    WriteLog("PLUGIN", "Plugin instance successfully created at 0x%016llX.",
             static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(built.get())));
    WriteLog("PLUGIN", "Handle: %lu", static_cast<unsigned long>(hostServices.handle));
    WriteLog("PLUGIN", "Version: %s", Version::text);

    // Published first: the host may call the listener while it registers it.
    Publication published(built.get());
    if (!Register(published)) {
        return false;
    }
    if (published.Kept()) {
        // Lives until the process ends: nothing is torn down while the game runs.
        built.release();
    }
    return true;
}

// Why the host cannot run the plug-in, checked in Query's order; null when it can. The
// services found are kept, whatever they are.
const char* CheckHost(const HostInterface& host) {
    if (host.isEditor != 0) {
        return silentRefusal;
    }
    if (hostServices.handle == HostAPI::noHandle) {
        return "SKSE failed to assign a plugin handle.";
    }
    if (host.runtimeVersion != requiredRuntimeVersion) {
        return "Game version is not compatible.";
    }
    hostServices.messaging =
        static_cast<MessagingService*>(host.FindService(HostAPI::messagingServiceID));
    if (hostServices.messaging == nullptr) {
        return "Failed to acquire SKSE messaging interface.";
    }
    if (hostServices.messaging->version < 2) {
        return "SKSE messaging interface is too old.";
    }
    hostServices.script = static_cast<ScriptService*>(host.FindService(HostAPI::scriptServiceID));
    if (hostServices.script == nullptr) {
        return "Failed to acquire SKSE Papyrus interface.";
    }
    if (hostServices.script->version < 1) {
        return "SKSE Papyrus interface is too old.";
    }
    return nullptr;
}

}  // namespace

bool Query(const HostInterface* host, PluginDescriptor* descriptor) {
    if (host == nullptr || descriptor == nullptr) {
        return false;
    }
    descriptor->descriptorVersion = HostAPI::descriptorVersion;
    descriptor->name = pluginName;
    descriptor->version = Version::number;

    hostServices.handle = host->AssignedHandle();
    OpenLog();

    hostServices.refusal = CheckHost(*host);
    return hostServices.refusal == nullptr || Refuse(hostServices.refusal);
}

bool Load(const HostInterface* host) {
    if (host == nullptr) {
        return false;
    }
    try {
        WriteLog("SKSE", "Running SKSE version %s.", HostVersionText(host->hostVersion).c_str());
        LogChosenExecutable(TheGameChoice());
        // Nothing Query refused is used: the load ends as the query did.
        if (hostServices.refusal != nullptr) {
            return Refuse(hostServices.refusal);
        }
        // Without the game's table every lookup would find nothing, and the plug-in would blame
        // the framework for it later.
        if (!HasGameBinding()) {
            Refuse("No game binding in this process; plugin disabled.");
            LogExecutableMismatch(TheGameChoice());
            return false;
        }
        return BuildAndRegister();
    } catch (const std::bad_alloc&) {
        return Refuse("Failed to create plugin instance.");
    } catch (const std::exception& error) {
        return Refuse(error.what());
    }
}

}  // namespace Plugin
