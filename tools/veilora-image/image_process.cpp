/*
 * Runs a scenario against the laid-out image: Begin prepares the layout, the script VM and the
 * registrars in that order, and Settle later refreshes the layout. Mod events are built here and
 * sent through the function at offsets::sendEvent, while UI calls and queries pass straight to
 * ScriptVM.
 */
#include "image_process.h"

#include "game_offsets.h"
#include "image.h"
#include "script_vm.h"
#include "sim/game.h"

namespace image {

void ImageProcess::Begin() {
    Image::Get().LayOut();
    // Emptied before the registry is handed out, so natives registered in an earlier run do not
    // answer in this one.
    ScriptVM::Get().Reset();
    Image::Get().Settle();
    // The plug-in only passes the registry on; the binding calls it as the game's.
    sim::Host::Get().HandRegistrarsTo(
        reinterpret_cast<FunctionRegistry*>(ScriptVM::Get().Registry()));
}

void ImageProcess::Settle() {
    Image::Get().Settle();
}

void ImageProcess::SendModEvent(const char* name, TESForm* sender, bool fromOtherSource) {
    sim::Host::Get().RequireModEventsAllowed();
    sim::ModEventSources& sources = sim::Host::Get().ModEvents();
    SKSEModCallbackEvent event{};
    // A null name stays null in the event instead of being interned as text.
    event.eventName.data = name != nullptr ? sim::Game::Get().strings.Intern(name) : nullptr;
    event.sender = sender;
    ModEventSource* dispatcher = fromOtherSource ? sources.OtherSource() : sources.HostSource();
    if (!Image::Get().Holds(offsets::sendEvent, 1)) {
        // Too small to be the game: the host delivers it itself.
        sources.Deliver(event, dispatcher);
        return;
    }
    Image::Get().CodeAt<void(ModEventSource*, SKSEModCallbackEvent*)>(offsets::sendEvent)(
        dispatcher, &event);
}

sim::ScriptValue ImageProcess::CallUI(const std::string& function,
                                      const std::vector<sim::ScriptValue>& arguments) {
    return ScriptVM::Get().CallUI(function, arguments);
}

std::optional<UINative> ImageProcess::FindUI(const std::string& function) {
    return ScriptVM::Get().FindUI(function);
}

std::vector<std::string> ImageProcess::UINames() {
    return ScriptVM::Get().UINames();
}

}  // namespace image
