#include "core/handshake.h"

#include <exception>
#include <memory>
#include <new>

#include "config/config.h"
#include "core/host_services.h"
#include "core/identity.h"
#include "core/instance.h"
#include "core/log.h"
#include "papyrus/ui_overrides.h"

namespace Plugin {

HostServices hostServices;

namespace {

bool Refuse(const char* message) {
    WriteLog("ERROR", "%s", message);
    return false;
}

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

    // The listener reads the published instance, and the host may call it while it registers.
    instance = built.get();
    if (hostServices.messaging == nullptr ||
        !hostServices.messaging->Listen(hostServices.handle, "SKSE", OnHostMessage)) {
        instance = nullptr;
        return Refuse("Failed to register SKSE listener.");
    }
    WriteLog("LISTENER", "SKSE listener successfully registered.");
    hostServices.script->AddRegistrar(RegisterUiOverrides);

    // Lives until the process ends: nothing is torn down while the game runs.
    built.release();
    return true;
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

    if (host->isEditor != 0) {
        return false;
    }
    if (hostServices.handle == HostAPI::noHandle) {
        return Refuse("SKSE failed to assign a plugin handle.");
    }
    if (host->runtimeVersion != requiredRuntimeVersion) {
        return Refuse("Game version is not compatible.");
    }

    hostServices.messaging =
        static_cast<MessagingService*>(host->FindService(HostAPI::messagingServiceID));
    if (hostServices.messaging == nullptr) {
        return Refuse("Failed to acquire SKSE messaging interface.");
    }
    if (hostServices.messaging->version < 2) {
        return Refuse("SKSE messaging interface is too old.");
    }

    hostServices.script = static_cast<ScriptService*>(host->FindService(HostAPI::scriptServiceID));
    if (hostServices.script == nullptr) {
        return Refuse("Failed to acquire SKSE Papyrus interface.");
    }
    if (hostServices.script->version < 1) {
        return Refuse("SKSE Papyrus interface is too old.");
    }
    return true;
}

bool Load(const HostInterface* host) {
    if (host == nullptr) {
        return false;
    }
    try {
        WriteLog("SKSE", "Running SKSE version %s.", HostVersionText(host->hostVersion).c_str());
        return BuildAndRegister();
    } catch (const std::bad_alloc&) {
        return Refuse("Failed to create plugin instance.");
    } catch (const std::exception& error) {
        instance = nullptr;
        return Refuse(error.what());
    }
}

}  // namespace Plugin
