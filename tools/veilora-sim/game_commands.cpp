// Commands that shape the simulated game and host.
#include <array>
#include <stdexcept>

#include "commands.h"
#include "sim/game.h"
#include "sim/host.h"

namespace {

// Both accessors return the one shared instance, so what a command sets stays in force for the
// commands after it.
sim::Game& TheGame() {
    return sim::Game::Get();
}
sim::Host& TheHost() {
    return sim::Host::Get();
}

// The argument is read as hexadecimal. This version is separate from the one `skse` sets, so a
// script can vary either alone.
void Runtime(Session&, const Arguments& arguments) {
    TheHost().SetRuntimeVersion(arguments.Hex(0));
}

void HostVersion(Session&, const Arguments& arguments) {
    TheHost().SetHostVersion(arguments.Hex(0));
}

void Editor(Session&, const Arguments&) {
    TheHost().SetEditor(true);
}

// `none` is accepted beside a number here and in the two service versions below, so a script can
// also play a host that lacks the thing altogether.
void Handle(Session&, const Arguments& arguments) {
    TheHost().SetHandle(arguments.UnsignedOrNone(0));
}

void MessagingVersion(Session&, const Arguments& arguments) {
    TheHost().SetMessagingVersion(arguments.UnsignedOrNone(0));
}

void ScriptVersion(Session&, const Arguments& arguments) {
    TheHost().SetScriptVersion(arguments.UnsignedOrNone(0));
}

void RefuseListener(Session&, const Arguments&) {
    TheHost().RefuseListener();
}

void NoModEvents(Session&, const Arguments&) {
    TheHost().RemoveModEventSource();
}

// The words are positional: the third is looked at only when there are three, so a shape needs a
// description or `none` before it. `file A.esp none light` adds a light file without a
// description, while `file A.esp` alone gives an ordinary one in the load order.
void File(Session&, const Arguments& arguments) {
    auto shape = sim::LoadedFiles::Shape::InLoadOrder;
    if (arguments.Count() > 2) {
        if (arguments[2].Is("not-loaded")) {
            shape = sim::LoadedFiles::Shape::OutsideLoadOrder;
        } else if (arguments[2].Is("light")) {
            shape = sim::LoadedFiles::Shape::Light;
        } else {
            // Thrown before the game is touched, so a misspelled shape adds no file.
            throw std::invalid_argument("expected not-loaded or light after the description");
        }
    }
    // The count is tested first because the second argument may be absent; leaving it out and
    // writing `none` come to the same.
    TheGame().AddFile(arguments.Text(0),
                      arguments.Count() > 1 ? arguments.TextOrNone(1) : std::nullopt, shape);
}

// Since the later files move up, load-order indexes depend on where this stands among the `file`
// commands.
void RemoveFile(Session&, const Arguments& arguments) {
    TheGame().RemoveFile(arguments.Text(0));
}

void NoFileTable(Session&, const Arguments&) {
    TheGame().SetFileTablePresent(false);
}

void Threads(Session&, const Arguments& arguments) {
    TheGame().SetThreadForms(arguments.Threads(0));
}

// The order of the arguments matters: after `same-form 0 3`, the id of thread 3 names the form of
// thread 0, not the reverse.
void SameForm(Session&, const Arguments& arguments) {
    TheGame().SameForm(arguments.Thread(0), arguments.Thread(1));
}

// No command in this table turns the registry back on, unlike the HUD movie and the control set.
void NoMenus(Session&, const Arguments&) {
    TheGame().SetMenuRegistryPresent(false);
}

void NoHudMovie(Session&, const Arguments&) {
    TheGame().SetHudMoviePresent(false);
}

// This changes the shape of the HUD menu in the registry, not the movie's presence, so the plug-in
// meets an open menu with no movie in it rather than a closed one.
void NoHudView(Session&, const Arguments&) {
    TheGame().menus.SetHudShape(sim::Menus::HudShape::WithoutMovie);
}

void EmptyMenus(Session&, const Arguments&) {
    TheGame().menus.SetEmpty(true);
}

// Sets the same switch as `no-hud-movie`, the other way. A script can use the pair to take the
// movie away in mid-scene and give it back.
void HudMovieBack(Session&, const Arguments&) {
    TheGame().SetHudMoviePresent(true);
}

void NoControls(Session&, const Arguments&) {
    TheGame().SetControlSetPresent(false);
}

// Undoes `no-controls` by the same switch; the single handlers are not touched here.
void ControlSetBack(Session&, const Arguments&) {
    TheGame().SetControlSetPresent(true);
}

void ManagedNumbers(Session&, const Arguments&) {
    TheGame().SetManagedNumbers(true);
}

// The path is passed on as written, and the value's type follows from its spelling: a quoted "1"
// is a text, a bare 1 a number.
void Variable(Session&, const Arguments& arguments) {
    TheGame().SetVariable(arguments.Text(0), arguments.VariableValue(1));
}

// A handler has two separate properties, whether it exists and whether it is enabled. `control 3
// missing` changes only the first; `control 3 off` makes handler 3 exist and then disables it.
void Control(Session&, const Arguments& arguments) {
    const int index = arguments.Control(0);
    const bool missing = arguments[1].Is("missing");
    // Called with false too, which is how `on` or `off` brings back a handler that was missing.
    TheGame().controls.SetMissing(index, missing);
    if (!missing) {
        TheGame().SetControl(index, arguments.OnOff(1));
    }
}

// Commands marked `before` describe what the plug-in finds when it is loaded; those marked `any`
// may also change the game while it runs.
constexpr auto before = When::BeforeLoad;
constexpr auto any = When::AnyTime;

// The array's size is deduced from its entries, so a new command needs only its function and a row
// here. The order of the rows is that of the help text. The two numbers must match what the
// function reads: `File` alone takes a varying number of arguments and counts them itself, the
// others rely on these bounds.
const std::array gameCommands = {
    Command{"runtime", "HEX", "the game runtime version the host reports", before, 1, 1, Runtime},
    Command{"skse", "HEX", "the script extender's own version", before, 1, 1, HostVersion},
    Command{"editor", "", "the host runs inside the editor", before, 0, 0, Editor},
    Command{"handle", "N|none", "the handle the host assigns (none: no handle)", before, 1, 1,
            Handle},
    Command{"messaging", "N|none", "the messaging service's version (none: no service)", before, 1,
            1, MessagingVersion},
    Command{"script", "N|none", "the script service's version (none: no service)", before, 1, 1,
            ScriptVersion},
    Command{"refuse-listener", "", "the host refuses to register listeners", before, 0, 0,
            RefuseListener},
    Command{"no-mod-events", "", "the messaging service has no mod-event source", before, 0, 0,
            NoModEvents},
    Command{"file", "NAME [DESCRIPTION [not-loaded|light]]",
            "adds a data file at the next load-order index, or replaces the description of the "
            "file of that name (no DESCRIPTION, or none: the file has none); not-loaded lists it "
            "outside the load order, light as a light file: neither is found by name",
            before, 1, 3, File},
    Command{"remove-file", "NAME", "removes a data file; the later ones move up", before, 1, 1,
            RemoveFile},
    Command{"no-file-table", "", "the game has no table of loaded files", before, 0, 0,
            NoFileTable},
    Command{"threads", "all|none|LIST", "which thread forms exist (LIST like 0,2,5-9)", before, 1,
            1, Threads},
    Command{"same-form", "T U", "the id of thread U names the form of thread T", before, 2, 2,
            SameForm},
    Command{"no-menus", "", "the game has no menu registry", any, 0, 0, NoMenus},
    Command{"no-hud-movie", "", "the \"HUD Menu\" has no movie: it is closed", any, 0, 0,
            NoHudMovie},
    Command{"no-hud-view", "", "the \"HUD Menu\" is open without a movie", any, 0, 0, NoHudView},
    Command{"empty-menus", "", "the menu registry holds no menu at all", any, 0, 0, EmptyMenus},
    Command{"hud-movie", "",
            "the \"HUD Menu\" has its movie again, with the variables it held when it went", any, 0,
            0, HudMovieBack},
    Command{"no-controls", "", "the game has no player control set", any, 0, 0, NoControls},
    Command{"control-set", "", "the game has its player control set again, handlers as they were",
            any, 0, 0, ControlSetBack},
    Command{"managed-numbers", "", "the movie hands numbers out as managed values", any, 0, 0,
            ManagedNumbers},
    Command{"var", "PATH VALUE",
            "sets a HUD movie variable: a number, true, false, a quoted text, or none to remove "
            "it",
            any, 2, 2, Variable},
    Command{"control", "N on|off|missing",
            "enables or disables control handler N (0 to 12); missing: the control set has no "
            "handler N, until N is set on or off again",
            any, 2, 2, Control},
};

}  // namespace

// The span refers to the table itself, which lives as long as the program, so callers may keep it.
std::span<const Command> GameCommands() {
    return gameCommands;
}
