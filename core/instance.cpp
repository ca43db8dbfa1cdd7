#include "core/instance.h"

#include <cstring>
#include <new>
#include <string>

#include "config/config.h"
#include "core/game_mismatch.h"
#include "core/host_services.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "core/tavrel_detection.h"
#include "events/tavrel_event_handler.h"
#include "hud/hud.h"

namespace Plugin {

Instance* instance = nullptr;

namespace {

constexpr std::uint8_t inputLoaded = 1;
constexpr std::uint8_t dataLoaded = 2;
constexpr std::uint8_t bothLoaded = inputLoaded | dataLoaded;

}  // namespace

Instance::Instance() {
    // With nothrow a failed allocation leaves the pointer null, which the load call reports by
    // member; an exception from a constructor still passes through.
    config.reset(new (std::nothrow) Config);
    if (hostServices.messaging != nullptr) {
        modEventSource = static_cast<ModEventSource*>(
            hostServices.messaging->EventSource(HostAPI::modEventSourceID));
    }
    hud.reset(new (std::nothrow) HUD(this));
    eventHandler.reset(new (std::nothrow) Tavrel::TavrelEventHandler(this));
}

// The order is spelled out because the members' own declaration order would destroy the HUD before
// the event handler.
Instance::~Instance() {
    // Each waits for the operations running on it before it goes.
    eventHandler.reset();
    hud.reset();
    config.reset();
}

void Instance::OnMessage(const HostMessage* message) {
    if (message == nullptr || message->sender == nullptr ||
        std::strcmp(message->sender, "SKSE") != 0) {
        return;
    }
    if (messages == bothLoaded) {
        OnGameChange(message->type);
        return;
    }
    if (message->type == HostAPI::messageInputLoaded) {
        messages |= inputLoaded;
    } else if (message->type == HostAPI::messageDataLoaded) {
        messages |= dataLoaded;
    } else {
        return;
    }
    if (messages != bothLoaded) {
        return;
    }

    std::string version;
    const bool detected = Tavrel::Detect(version);
    // The game's objects are checked before the first scene; a form the game answered that is
    // not the one asked tells nothing of the framework.
    HUD::LookUpGameObjects();
    if (GameDoesNotMatch()) {
        return;
    }
    if (!detected) {
        WriteLog(logLines.tavrelNotDetected);
        return;
    }
    if (!version.empty()) {
        WriteLog(logLines.tavrelDetected, version.c_str());
    } else {
        WriteLog(logLines.tavrelVersionUnverified);
    }
    WriteLog(logLines.threadsDetected, static_cast<unsigned long>(Tavrel::threadMap.size()),
             static_cast<unsigned long>(Tavrel::threadFormIDs.size()));
    modEventSource->AddSink(eventHandler.get());
    WriteLog(logLines.eventHandlersAdded);
}

// The end event of a scene in the game that is left never comes: a load or a new game gives
// back what the scene took. Before detection nothing can be hidden.
void Instance::OnGameChange(std::uint32_t messageType) {
    if (messageType == HostAPI::messagePreLoadGame) {
        eventHandler->OnGameChange(Tavrel::GameChange::SavedGameLoading);
    } else if (messageType == HostAPI::messageNewGame) {
        eventHandler->OnGameChange(Tavrel::GameChange::NewGameStarting);
    }
}

}  // namespace Plugin
