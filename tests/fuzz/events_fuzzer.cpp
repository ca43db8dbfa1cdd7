// Any sequence of mod events, UI script calls, host messages and the HUD movie or the player's
// controls going missing and coming back, against the running plug-in in the simulated game.
// While hidden, no script write to a held variable reaches the movie, and nothing changes a
// variable that hiding still holds; once the hiding ends the movie holds what it held when hiding
// began, except where a script write got through, and every control is enabled: nothing the
// plug-in saved is ever lost. Once the objects exist, a saved game loading or a new game
// starting ends any hiding. Once the plug-in is gone nothing it took from the game is left.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "config/config.h"
#include "core/handshake.h"
#include "core/host_services.h"
#include "core/instance.h"
#include "host/controls.h"
#include "host/host_records.h"
#include "hud/game_object_wait.h"
#include "hud/hud.h"
#include "sim/game.h"
#include "sim/host.h"
#include "sim/script_vm.h"
#include "tests/fuzz/require.h"
#include "tests/support/hud_holds.h"
#include "tests/support/ini_text.h"
#include "tests/support/script_values.h"
#include "tests/support/test_environment.h"

namespace {

using fuzz::Require;
using Movie = std::map<std::string, sim::Value>;

constexpr const char* hudMenu = "HUD Menu";
constexpr int controlCount = static_cast<int>(PlayerControlSet::handlerCount);

// Nothing hidden and nothing disabled: hiding has no actions.
std::string NothingEnabled() {
    return test::IniText(test::OnlySections({}, true), false, "\n");
}

// The INI file a run starts with.
std::string Configuration(int choice) {
    switch (choice) {
        case 1:
            // A custom element the movie lacks, one that hiding holds already, and one that the
            // defaults leave alone.
            return "[Custom]\n1 = NotInTheMovie\n2 = HUDMovieBaseInstance.Health\n"
                   "3 = HUDMovieBaseInstance.MessagesBlock\n";
        case 2:
            return "[Tavrel]\nStart = starting\nEnd = end\n";
        case 3:
            return NothingEnabled();
        default:
            return "";
    }
}

std::string Show(const sim::Value& value) {
    if (const bool* boolean = std::get_if<bool>(&value)) {
        return *boolean ? "true" : "false";
    }
    if (const double* number = std::get_if<double>(&value)) {
        return std::to_string(*number);
    }
    return "\"" + std::get<std::string>(value) + "\"";
}

// Equal, or both NaN: a NaN a script wrote is saved and written back as NaN.
bool Same(const sim::Value& a, const sim::Value& b) {
    const double* x = std::get_if<double>(&a);
    const double* y = std::get_if<double>(&b);
    return a == b || (x != nullptr && y != nullptr && std::isnan(*x) && std::isnan(*y));
}

bool Same(const Movie& a, const Movie& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && Same(x.second, y.second);
    });
}

class Scene {
public:
    explicit Scene(FuzzedDataProvider& input) : input(input) {}

    void Start() {
        // A missing object is given up at once: the waits would only slow the run.
        Plugin::GameObjectWait::limit = std::chrono::milliseconds(0);
        environment.WriteIni(Configuration(input.ConsumeIntegralInRange(0, 3)));
        game.SetManagedNumbers(input.ConsumeBool());
        finalEndEvent = input.ConsumeBool();
        Plugin::hostServices = {};
        Require(host.StartPlugin({Plugin::Query, Plugin::Load}).loaded, "the plug-in did not load");
        Require(host.SinkCount() == 1, "the event handler is not attached");
        startName = Plugin::instance->config->GetString("Tavrel", "Start");
        endName = Plugin::instance->config->GetString("Tavrel", "End");
        movie = game.Variables();
    }

    // One event or one script call, then the invariants of the state it left.
    void Step() {
        const Movie& before = movie;
        const std::size_t writesBefore = game.MovieWrites();
        bool heldWrite = false;
        bool gameChange = false;
        // One step in four is an event, as in the inputs found before host messages and missing
        // objects joined in; those take three of the sixteen choices.
        switch (const int choice = input.ConsumeIntegralInRange(0, 15); choice) {
            case 13:
                gameChange = SendHostMessage();
                break;
            case 14:
                movieThere = !movieThere;
                game.SetHudMoviePresent(movieThere);
                break;
            case 15:
                controlsThere = !controlsThere;
                game.SetControlSetPresent(controlsThere);
                break;
            default:
                if (choice % 4 == 0) {
                    SendEvent();
                } else {
                    heldWrite = CallUI();
                }
                break;
        }
        Movie after = game.Variables();
        const bool nowHidden = Hidden();
        if (heldWrite) {
            Require(Same(after, before) && game.MovieWrites() == writesBefore,
                    "a script write to a held variable reached the movie");
        }
        if (gameChange && movieThere && controlsThere) {
            Require(!nowHidden, "a load or a new game left the HUD hidden");
        }
        if (!hidden && nowHidden) {
            restored = before;
            for (const auto& [path, value] : after) {
                const auto old = before.find(path);
                if (old == before.end() || !Same(old->second, value)) {
                    Require(test::HudHolds(*Plugin::instance->hud, path.c_str()),
                            "hiding changed " + path + ", which it does not hold");
                }
            }
        } else if (hidden && nowHidden) {
            // Only writes to variables that hiding does not hold got through: they stay. A
            // restore that could not give everything back still holds the rest, untouched.
            for (const auto& [path, value] : after) {
                const auto old = before.find(path);
                if (old == before.end() || !Same(old->second, value)) {
                    Require(!movieThere || !test::HudHolds(*Plugin::instance->hud, path.c_str()),
                            path + ", which hiding still holds, changed");
                }
            }
            for (const auto& [path, value] : before) {
                if (!after.contains(path)) {
                    restored.erase(path);
                }
            }
            for (const auto& [path, value] : after) {
                const auto old = before.find(path);
                if (old == before.end() || !Same(old->second, value)) {
                    restored[path] = value;
                }
            }
        } else if (hidden && !nowHidden) {
            RequireRestored("the end event");
        }
        hidden = nowHidden;
        movie = std::move(after);
    }

    // Ends the scene with an end event, or unloads the plug-in while it may still hide.
    void Finish() {
        // The objects are back, as they are in a running game, so that everything can be given
        // back.
        game.SetHudMoviePresent(true);
        game.SetControlSetPresent(true);
        if (finalEndEvent) {
            host.SendModEvent(endName.c_str(), game.ThreadForm(0));
            Require(!Hidden(), "the final end event left the HUD hidden");
            if (hidden) {
                RequireRestored("the final end event");
            }
            hidden = false;
        }
        delete std::exchange(Plugin::instance, nullptr);
        if (hidden) {
            RequireRestored("unloading");
        }
        Require(game.LiveManagedValues() == 0, "managed values left after unloading");
        Require(game.LiveHeapBlocks() == 0, "game heap blocks left after unloading");
    }

private:
    bool Hidden() const { return Plugin::instance->hud->IsHidden(); }

    void RequireRestored(const std::string& what) const {
        const Movie current = game.Variables();
        std::string differences;
        for (const auto& [path, value] : restored) {
            const auto now = current.find(path);
            if (now == current.end() || !Same(now->second, value)) {
                differences += " " + path + " is " +
                               (now == current.end() ? "gone" : Show(now->second)) + ", not " +
                               Show(value) + ";";
            }
        }
        for (const auto& [path, value] : current) {
            if (!restored.contains(path)) {
                differences += " " + path + " appeared;";
            }
        }
        Require(differences.empty(), what + " did not restore the movie:" + differences);
        for (int control = 0; control < controlCount; ++control) {
            Require(game.ControlEnabled(control),
                    what + " left control " + std::to_string(control) + " disabled");
        }
    }

    std::optional<std::string> Name() {
        switch (input.ConsumeIntegralInRange(0, 7)) {
            case 0:
                return startName;
            case 1:
                return endName;
            case 2:
                return "PlayerAnimationStarting";
            case 3:
                return "PlayerAnimationEnd";
            case 4:
                return "playeranimationstart";
            case 5:
                return std::nullopt;
            default:
                return input.ConsumeRandomLengthString(40);
        }
    }

    TESForm* Sender() {
        switch (input.ConsumeIntegralInRange(0, 5)) {
            case 0:
                return nullptr;
            case 1:
                return game.OtherForm();
            case 2:
                return game.FormWithID(input.ConsumeIntegral<std::uint32_t>());
            default:
                return game.ThreadForm(input.ConsumeIntegralInRange(0, sim::Game::threadCount - 1));
        }
    }

    void SendEvent() {
        const std::optional<std::string> name = Name();
        TESForm* sender = Sender();
        host.SendModEvent(name ? name->c_str() : nullptr, sender, input.ConsumeBool());
    }

    // A host message of any type from the host or another sender; true when it is a saved game
    // loading or a new game starting, sent by the host.
    bool SendHostMessage() {
        const auto type = input.ConsumeIntegralInRange<std::uint32_t>(0, 9);
        const char* sender = nullptr;
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0:
                sender = "Other";
                break;
            case 1:
                break;
            default:
                sender = "SKSE";
                break;
        }
        host.SendMessage(type, sender);
        return sender != nullptr && std::string_view(sender) == "SKSE" &&
               (type == HostAPI::messagePreLoadGame || type == HostAPI::messageNewGame);
    }

    std::optional<std::string> Menu() {
        switch (input.ConsumeIntegralInRange(0, 5)) {
            case 0:
                return "Journal Menu";
            case 1:
                return "hud menu";
            case 2:
                return std::nullopt;
            case 3:
                return input.ConsumeRandomLengthString(20);
            default:
                return hudMenu;
        }
    }

    // A variable of the movie, one it lacks or spells otherwise, or any text.
    std::optional<std::string> Path() {
        switch (input.ConsumeIntegralInRange(0, 9)) {
            case 0:
                return "_root.NotInTheMovie._xscale";
            case 1:
                return "_root.hudmoviebaseinstance.health._xscale";
            case 2:
                return "_root.HUDMovieBaseInstance.Health";
            case 3:
                return std::nullopt;
            case 4:
                return input.ConsumeRandomLengthString(60);
            case 5:
                return "_root.HUDMovieBaseInstance.Health._xscale";
            case 6:
                // Left alone by the default configuration.
                return "_root.HUDMovieBaseInstance.MessagesBlock._xscale";
            default: {
                if (movie.empty()) {
                    return "";
                }
                auto variable = movie.begin();
                std::advance(variable,
                             input.ConsumeIntegralInRange<std::size_t>(0, movie.size() - 1));
                return variable->first;
            }
        }
    }

    // One of the UI natives the script VM has, as registered: the plug-in's, and the game's it
    // left. True when it was a write to a variable that hiding holds.
    bool CallUI() {
        const std::vector<NativeFunction> natives = game.functions.List("UI");
        Require(!natives.empty(), "the script VM has no UI natives");
        const NativeFunction& native =
            natives[input.ConsumeIntegralInRange<std::size_t>(0, natives.size() - 1)];
        const std::optional<std::string> menu = Menu();
        const std::optional<std::string> path = Path();
        std::vector<sim::ScriptValue> arguments = {test::Text(menu), test::Text(path)};
        const bool setter = sim::IsSetter(native);
        if (setter) {
            arguments.push_back(SetterValue(native));
        }
        // Asked before the call, of the movie as it is: without it no write lands anyway.
        const bool held = setter && hidden && menu && path && movieThere &&
                          Plugin::HUD::IsHudMenu(menu->c_str()) &&
                          test::HudHolds(*Plugin::instance->hud, path->c_str());
        sim::CallNative(native, arguments);
        return held;
    }

    // A value of the type the setter declares.
    sim::ScriptValue SetterValue(const NativeFunction& native) {
        switch (sim::ValueTypeOf(native.paramTypes[2])) {
            case sim::ScriptValue::Type::Bool:
                return test::Bool(input.ConsumeBool());
            case sim::ScriptValue::Type::Int:
                return test::Int(input.ConsumeIntegral<std::uint32_t>());
            case sim::ScriptValue::Type::Float:
                // Any bits: NaN, infinities and denormals too.
                return test::Float(std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>()));
            case sim::ScriptValue::Type::String:
                return test::Text(input.ConsumeBool() ? std::optional<std::string>()
                                                      : input.ConsumeRandomLengthString(40));
            case sim::ScriptValue::Type::None:
                break;
        }
        Require(false, std::string("UI.") + native.name + " takes a value the fuzzer cannot make");
        return {};
    }

    FuzzedDataProvider& input;
    test::TestEnvironment environment;
    sim::Game& game = sim::Game::Get();
    sim::Host& host = sim::Host::Get();
    std::string startName;
    std::string endName;
    // The movie as the last step left it.
    Movie movie;
    bool finalEndEvent = false;
    bool hidden = false;
    bool movieThere = true;
    bool controlsThere = true;
    // While hidden: what the movie must hold once the hiding ends.
    Movie restored;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Scene scene(input);
    scene.Start();
    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        scene.Step();
    }
    scene.Finish();
    return 0;
}
