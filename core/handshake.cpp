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
#include "core/log_catalogue.h"
#include "host/game_choice.h"
#include "host/game_table.h"
#include "papyrus/ui_overrides.h"

namespace Plugin {

HostServices hostServices;

namespace {

bool Refuse(const LogEntry& line) {
    WriteLog(line);
    return false;
}

bool Refuse(const char* message) {
    WriteLog(logLines.otherFailure, message);
    return false;
}

// The first member of a built instance that is missing, as the load call reports it.
const LogEntry* MissingMember(const Instance& built) {
    if (!built.config || !built.config->IsComplete()) {
        return &logLines.configNotCreated;
    }
    if (built.modEventSource == nullptr) {
        return &logLines.noModEventSource;
    }
    if (!built.eventHandler) {
        return &logLines.eventHandlerNotCreated;
    }
    if (!built.hud) {
        return &logLines.hudNotCreated;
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
        WriteLog(logLines.otherFailure, error.what());
    } catch (...) {
        WriteLog(logLines.unknownHostMessageFailure);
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

// False when the host did not take the listener. Once it has, the load must succeed whatever
// fails after: the host unloads a plug-in whose load fails, and would then call the listener in
// unloaded code. Such a failure withdraws the instance instead, so the listener finds nothing to
// do.
bool Register(Publication& published) {
    try {
        if (!hostServices.messaging->Listen(hostServices.handle, "SKSE", OnHostMessage)) {
            return Refuse(logLines.listenerRefused);
        }
    } catch (const std::bad_alloc&) {
        return Refuse(logLines.outOfMemoryWhileRegistering);
    }
    WriteLog(logLines.listenerRegistered);
    try {
        hostServices.script->AddRegistrar(RegisterUiOverrides);
    } catch (const std::bad_alloc&) {
        WriteLog(logLines.outOfMemoryWhileRegistering);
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
        return Refuse(logLines.instanceNotCreated);
    }
    if (const LogEntry* missing = MissingMember(*built)) {
        return Refuse(*missing);
    }

    WriteLog(logLines.instanceCreated,
             static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(built.get())));
    WriteLog(logLines.pluginHandle, static_cast<unsigned long>(hostServices.handle));
    WriteLog(logLines.pluginVersion, Version::text);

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
const LogEntry* CheckHost(const HostInterface& host) {
    if (host.isEditor != 0) {
        return &silentRefusal;
    }
    if (hostServices.handle == HostAPI::noHandle) {
        return &logLines.noPluginHandle;
    }
    if (host.runtimeVersion != requiredRuntimeVersion) {
        return &logLines.gameVersionIncompatible;
    }
    hostServices.messaging =
        static_cast<MessagingService*>(host.FindService(HostAPI::messagingServiceID));
    if (hostServices.messaging == nullptr) {
        return &logLines.noMessagingService;
    }
    if (hostServices.messaging->version < 2) {
        return &logLines.messagingServiceTooOld;
    }
    hostServices.script = static_cast<ScriptService*>(host.FindService(HostAPI::scriptServiceID));
    if (hostServices.script == nullptr) {
        return &logLines.noScriptService;
    }
    if (hostServices.script->version < 1) {
        return &logLines.scriptServiceTooOld;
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
    return hostServices.refusal == nullptr || Refuse(*hostServices.refusal);
}

bool Load(const HostInterface* host) {
    if (host == nullptr) {
        return false;
    }
    try {
        WriteLog(logLines.hostVersion, HostVersionText(host->hostVersion).c_str());
        LogChosenExecutable(TheGameChoice());
        // Nothing Query refused is used: the load ends as the query did.
        if (hostServices.refusal != nullptr) {
            return Refuse(*hostServices.refusal);
        }
        // Without the game's table every lookup would find nothing, and the plug-in would blame
        // the framework for it later.
        if (!HasGameBinding()) {
            Refuse(logLines.noGameBinding);
            LogExecutableMismatch(TheGameChoice());
            return false;
        }
        return BuildAndRegister();
    } catch (const std::bad_alloc&) {
        return Refuse(logLines.instanceNotCreated);
    } catch (const std::exception& error) {
        return Refuse(error.what());
    }
}

}  // namespace Plugin
