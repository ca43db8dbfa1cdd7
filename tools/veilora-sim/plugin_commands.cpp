// Commands that drive the plug-in the way the host and the game do.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "commands.h"
#include "sim/game.h"
#include "sim/host.h"
#include "sim/script_vm.h"
#include "text_format.h"

namespace {

const char* TrueFalse(bool value) {
    return value ? "true" : "false";
}

// Opens the library before touching the host, so a file that cannot be loaded throws with the
// session's plug-in still unset and the game not started. The game starts even when the plug-in
// refuses. The session keeps the library object in that case too, so a second `load` is turned
// down either way.
void Load(Session& session, const Arguments&) {
    if (session.plugin) {
        throw std::invalid_argument("the plug-in is loaded already");
    }
    session.plugin = PluginLibrary::Open(session.pluginPath);
    sim::Host& host = sim::Host::Get();
    const sim::PluginStart start = host.LoadPlugin(session.plugin->EntryPoints());
    host.StartGame();
    // Kept whatever the answers were, so the session also has the identity of a plug-in that
    // refused.
    session.identity = ReportedIdentity{start.descriptorVersion, start.name, start.version};
    session.out << "query: " << TrueFalse(start.queried) << '\n';
    // Load is only tried after Query said true; otherwise `query: false` stands alone, with no
    // load line that could suggest an attempt.
    if (start.queried) {
        session.out << "load: " << TrueFalse(start.loaded) << '\n';
    }
}

void NoPlugin(Session& session, const Arguments&) {
    if (session.plugin) {
        throw std::invalid_argument("the plug-in is loaded already");
    }
    sim::Host::Get().StartGame();
}

void Message(Session&, const Arguments& arguments) {
    // There are three cases: no second word sends as SKSE, a given text sends under that name, and
    // an absent text sends a null sender. The optional lives to the end of the function, so the
    // pointer taken from it is valid throughout the call.
    const std::optional<std::string> sender =
        arguments.Count() > 1 ? arguments.TextOrNone(1) : std::optional<std::string>("SKSE");
    sim::Host::Get().SendMessage(arguments.Unsigned(0), sender ? sender->c_str() : nullptr);
}

// SENDER is `thread N`, `form HEX` or `none`, optionally followed by `other-source`.
void Event(Session& session, const Arguments& arguments) {
    sim::Game& game = sim::Game::Get();
    TESForm* sender = nullptr;
    // Index of the first word after the sender. Word 0 is the event's name and word 1 the kind of
    // sender, so `none` leaves it at 2, while `thread N` and `form HEX` use one word more and move
    // it to 3.
    std::size_t next = 2;
    if (arguments[1].Is("thread") && arguments.Count() > 2) {
        const int thread = arguments.Thread(2);
        sender = game.ThreadForm(thread);
        if (sender == nullptr) {
            throw std::invalid_argument("thread " + std::to_string(thread) +
                                        " has no form in this game");
        }
        next = 3;
    } else if (arguments[1].Is("form") && arguments.Count() > 2) {
        sender = game.FormWithID(arguments.Hex(2));
        next = 3;
    } else if (!arguments[1].Is("none")) {
        // Also reached by `thread` or `form` as the last word, because their branches ask for a
        // third argument before reading it.
        throw std::invalid_argument("expected thread N, form HEX or none after the event name");
    }
    const bool otherSource = next < arguments.Count() && arguments[next].Is("other-source");
    // Rejects leftover words by counting. `NAME thread 3 other-source` has 4 words, which is 3
    // plus 1; `NAME none 3` has 3 where 2 are expected, and throws.
    if (arguments.Count() != next + (otherSource ? 1 : 0)) {
        throw std::invalid_argument("expected nothing but other-source after the sender");
    }
    session.process.SendModEvent(arguments.Text(0).c_str(), sender, otherSource);
}

// An absent text still makes a value of type String, only without text, which differs from an
// empty string.
sim::ScriptValue Text(std::optional<std::string> text) {
    sim::ScriptValue value;
    value.type = sim::ScriptValue::Type::String;
    value.text = std::move(text);
    return value;
}

// The value a setter is given, typed as the game process's VM types its value.
sim::ScriptValue SetterValue(const std::string& function, const UINative& native,
                             const Arguments& arguments) {
    sim::ScriptValue value;
    // IsSetter has made sure there are three parameters, so index 2 exists. Ui must therefore call
    // this for setters only. The matching word is argument 3, because argument 0 is the function's
    // name.
    value.type = native.parameters[2];
    switch (value.type) {
        case sim::ScriptValue::Type::Bool:
            value.boolean = arguments.TrueFalse(3);
            break;
        case sim::ScriptValue::Type::Int:
            value.integer = arguments.ScriptInt(3);
            break;
        case sim::ScriptValue::Type::Float:
            value.floating = arguments.ScriptFloat(3);
            break;
        case sim::ScriptValue::Type::String:
            value = Text(arguments.TextOrNone(3));
            break;
        // IsSetter does not look at the type of the third parameter, so a native whose value has
        // no type for scenarios gets this far and is refused here.
        case sim::ScriptValue::Type::None:
            throw std::invalid_argument("UI." + function +
                                        " takes a value of a type scenarios cannot write");
    }
    return value;
}

std::string RegisteredNames(GameProcess& process) {
    std::string names;
    for (const std::string& name : process.UINames()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names.empty() ? "none" : names;
}

std::string FormatResult(const sim::ScriptValue& result) {
    switch (result.type) {
        case sim::ScriptValue::Type::Bool:
            return TrueFalse(result.boolean);
        case sim::ScriptValue::Type::Int:
            // Printed as a signed 32-bit number: all 32 bits set come out as -1.
            return std::to_string(static_cast<std::int32_t>(result.integer));
        case sim::ScriptValue::Type::Float:
            return ShortestNumber(result.floating);
        case sim::ScriptValue::Type::String:
            return result.text ? Quoted(*result.text) : "none";
        case sim::ScriptValue::Type::None:
            break;
    }
    // A result of type None becomes empty text, so Ui prints an empty line for it.
    return {};
}

// Looks the native up before anything else, since its type decides how many words are needed and
// how VALUE is read. A native without the setter's shape is treated as a getter; if its parameters
// do not match two texts, CallUI throws.
void Ui(Session& session, const Arguments& arguments) {
    const std::string& function = arguments.Text(0);
    const std::optional<UINative> native = session.process.FindUI(function);
    if (!native) {
        throw std::invalid_argument("no UI function " + function +
                                    " (registered: " + RegisteredNames(session.process) + ")");
    }
    const bool setter = native->IsSetter();
    // The count includes the function's name: `GetFloat MENU PATH` is 3 words, and a setter's
    // VALUE makes 4.
    if (arguments.Count() != (setter ? 4u : 3u)) {
        throw std::invalid_argument(
            function + (setter ? " takes MENU PATH VALUE" : " takes MENU PATH and no value"));
    }
    std::vector<sim::ScriptValue> call = {Text(arguments.TextOrNone(1)),
                                          Text(arguments.TextOrNone(2))};
    if (setter) {
        call.push_back(SetterValue(function, *native, arguments));
    }
    const sim::ScriptValue result = session.process.CallUI(function, call);
    if (!setter) {
        session.out << FormatResult(result) << '\n';
    }
}

constexpr auto any = When::AnyTime;

// The two numbers are the fewest and the most arguments. The functions rely on the lower one:
// Event reads arguments 0 and 1 without checking that they are there, so its minimum must stay at
// least 2.
const std::array pluginCommands = {
    Command{"load", "",
            "loads the plug-in as the host does before the game runs: Query, then Load when Query "
            "said true (a refused plug-in is unloaded), messages 0 and 1; then the game starts "
            "with the registrars it handed over; prints query: and load: with true or false",
            any, 0, 0, Load},
    Command{"no-plugin", "",
            "starts the game without loading the plug-in: messages 0 and 1, then the script VM "
            "with the game's own natives",
            any, 0, 0, NoPlugin},
    Command{"message", "TYPE [SENDER|none]",
            "sends a host message to the listeners (the sender is SKSE unless given)", any, 1, 2,
            Message},
    Command{"event", "NAME thread N|form HEX|none [other-source]",
            "sends a mod event from the form of thread N, from the form of id HEX, or without a "
            "sender; other-source delivers it through another source",
            any, 2, 4, Event},
    Command{"ui", "FUNCTION MENU PATH [VALUE]",
            "calls UI.FUNCTION as the game process's script VM holds it, with VALUE typed as "
            "the VM types the native (MENU or PATH none: absent); a getter prints its result",
            any, 3, 4, Ui},
};

}  // namespace

// The span points into an array that lasts as long as the program, so callers may keep it.
std::span<const Command> PluginCommands() {
    return pluginCommands;
}
