#include "events/tavrel_event_handler.h"

#include <exception>
#include <new>
#include <string>

#include "config/config.h"
#include "config/option_table.h"
#include "core/game_mismatch.h"
#include "core/instance.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "core/tavrel_detection.h"
#include "hud/hud.h"

namespace Plugin::Tavrel {

namespace {

using Sink = BSTEventSink<SKSEModCallbackEvent>;

// The sink is the second base and lies inside the handler, so static_cast must move the pointer
// back to the handler's start; a reinterpret_cast would not.
TavrelEventHandler* HandlerOf(Sink* sink) {
    return static_cast<TavrelEventHandler*>(sink);
}

}  // namespace

const Sink::Table TavrelEventHandler::sinkTable = {
    // The slot the host's event-sink layout has for the virtual destructor. The host never
    // calls it: the handler stays attached until the process ends, and destroying it here
    // would delete what the instance owns.
    .Destroy = [](Sink* self, std::uint32_t flags) -> void* {
        TavrelEventHandler* handler = HandlerOf(self);
        // Bit 0 asks for the memory to be freed as well; without it only the destructor runs.
        if ((flags & 1) != 0) {
            delete handler;
        } else {
            handler->~TavrelEventHandler();
        }
        return handler;
    },
    .HandleEvent =
        [](Sink* self, const SKSEModCallbackEvent* event, ModEventSource* source) {
            return HandlerOf(self)->HandleEvent(event, source);
        },
};

TavrelEventHandler::TavrelEventHandler(Instance* owner) : Sink{&sinkTable}, owner(owner) {}

TavrelEventHandler::~TavrelEventHandler() {
    // The wait belongs here and not in the base: eventLock, which a running call may hold, is
    // destroyed as soon as this body ends. A thread that holds a use itself would wait forever.
    WaitUntilIdle();
}

EventResult TavrelEventHandler::HandleEvent(const SKSEModCallbackEvent* event,
                                            ModEventSource* source) {
    Guard use(*this);
    // The host's event thread must never see an exception.
    try {
        Handle(event, source);
    } catch (const std::bad_alloc&) {
        // Only telling the event apart takes memory: nothing was done for it yet.
        WriteLog(logLines.outOfMemoryForModEvent);
    } catch (const std::exception& error) {
        WriteLog(logLines.otherFailure, error.what());
    } catch (...) {
        WriteLog(logLines.unknownModEventFailure);
    }
    return EventResult::Continue;
}

void TavrelEventHandler::Handle(const SKSEModCallbackEvent* event, ModEventSource* source) {
    if (event == nullptr || source == nullptr || source != owner->modEventSource ||
        event->sender == nullptr) {
        return;
    }
    const auto found = threadMap.find(event->sender);
    if (found == threadMap.end()) {
        return;
    }
    const char* eventName = event->eventName.data;
    if (eventName == nullptr) {
        return;
    }
    Config& config = *owner->config;
    // The start name is tested first: if both options hold the same name, the event counts as a
    // start.
    if (config.GetString(Options::tavrelSection, Options::startKey) == eventName) {
        OnStart(found->second, eventName);
    } else if (config.GetString(Options::tavrelSection, Options::endKey) == eventName) {
        OnEnd(found->second, eventName);
    }
}

void TavrelEventHandler::OnStart(std::uint8_t thread, const char* eventName) {
    platform::ScopedLock held(eventLock);
    HUD& hud = *owner->hud;
    if (hud.IsHidden()) {
        WriteLog(logLines.startDuringScene, thread, eventName);
        return;
    }
    WriteLog(logLines.sceneStarted, thread, eventName);
    // Once the game is found wrong, its ERROR line has said why nothing is done.
    if (!hud.Hide() && !GameDoesNotMatch()) {
        WriteLog(logLines.noActions);
    }
}

void TavrelEventHandler::OnEnd(std::uint8_t thread, const char* eventName) {
    platform::ScopedLock held(eventLock);
    HUD& hud = *owner->hud;
    if (!hud.IsHidden()) {
        WriteLog(logLines.endWithoutScene, thread, eventName);
        return;
    }
    WriteLog(logLines.sceneEnded, thread, eventName);
    if (!hud.Restore() && !GameDoesNotMatch()) {
        WriteLog(logLines.noActions);
    }
}

void TavrelEventHandler::OnGameChange(GameChange change) {
    Guard use(*this);
    platform::ScopedLock held(eventLock);
    HUD& hud = *owner->hud;
    if (!hud.IsHidden()) {
        return;
    }
    hud.Restore();
    // What could not be given back yet has its own warning, written by the restore.
    if (hud.IsHidden()) {
        return;
    }
    WriteLog(change == GameChange::SavedGameLoading ? logLines.savedGameDuringScene
                                                    : logLines.newGameDuringScene);
}

}  // namespace Plugin::Tavrel
