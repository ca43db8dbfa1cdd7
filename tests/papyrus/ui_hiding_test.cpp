// Script writes to HUD variables while the HUD manager holds them, and how the overrides and a
// running Hide share the locks.
#include "papyrus/ui_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "core/instance.h"
#include "hud/hud.h"
#include "sim/script_vm.h"
#include "tests/support/hud_holds.h"
#include "tests/support/log_text.h"
#include "tests/support/player_options.h"
#include "tests/support/running_plugin.h"

namespace {

using test::Bool;
using test::endEvent;
using test::Float;
using test::healthX;
using test::hudMenu;
using test::Int;
using test::Messages;
using test::startEvent;
using test::Text;

constexpr const char* healthY = "_root.HUDMovieBaseInstance.Health._yscale";
constexpr const char* staminaZ = "_root.HUDMovieBaseInstance.Stamina._zscale";
// Not hidden by the default configuration.
constexpr const char* messagesX = "_root.HUDMovieBaseInstance.MessagesBlock._xscale";
// A custom element the movie does not have: held all the same.
constexpr const char* missingX = "_root.NotInTheMovie._xscale";

// Hides the three scales of "Health" alone; the default controls are still disabled.
std::string OnlyHealth() {
    std::vector<test::IniSection> sections = test::OnlySections({"HideHealth"});
    std::erase_if(sections, [](const test::IniSection& section) { return section.name != "HUD"; });
    return test::IniText(sections, false, "\n");
}

class UiHiding : public test::RunningPlugin {
protected:
    void SetFloat(const char* target, float value) {
        host.CallUI("SetFloat", {Text(hudMenu), Text(target), Float(value)});
    }
    sim::ScriptValue GetFloat(const char* target) {
        return host.CallUI("GetFloat", {Text(hudMenu), Text(target)});
    }
    // The setters the plug-in registered, listed from the script VM's registry rather than
    // named here, so that a new one is tested too.
    std::vector<NativeFunction> PluginSetters() {
        std::vector<NativeFunction> setters;
        for (const NativeFunction& native : game.functions.List("UI")) {
            if (sim::IsSetter(native) && !host.IsGameNative(native.name)) {
                setters.push_back(native);
            }
        }
        return setters;
    }
};

TEST_F(UiHiding, WritesToHeldVariablesAreDroppedUntilTheEnd) {
    environment.WriteIni("[Custom]\n1 = NotInTheMovie\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    Send(startEvent, 0);
    ASSERT_EQ(Health(), sim::Value(0.0));
    const std::size_t writesWhileHidden = game.MovieWrites();

    // Every setter is checked, also for a variable that hiding left alone.
    for (const char* target : {healthX, healthY, staminaZ, missingX}) {
        SCOPED_TRACE(target);
        host.CallUI("SetBool", {Text(hudMenu), Text(target), Bool(true)});
        host.CallUI("SetInt", {Text(hudMenu), Text(target), Int(55)});
        SetFloat(target, 55.0f);
        host.CallUI("SetString", {Text(hudMenu), Text(target), Text("55")});
    }
    EXPECT_EQ(game.MovieWrites(), writesWhileHidden);
    EXPECT_EQ(Health(), sim::Value(0.0));
    EXPECT_EQ(game.Variable(healthY), sim::Value(0.0));
    EXPECT_EQ(game.Variable(staminaZ), sim::Value(0.0));
    EXPECT_EQ(game.Variable(missingX), std::nullopt);
    // Reads do not ask the HUD manager: they see the hiding value.
    EXPECT_EQ(test::Show(GetFloat(healthX)), test::Show(Float(0.0f)));

    // Paths are matched exactly; what hiding does not hold is written.
    SetFloat("_root.hudmoviebaseinstance.health._xscale", 55.0f);
    EXPECT_EQ(game.Variable("_root.hudmoviebaseinstance.health._xscale"), sim::Value(55.0));
    SetFloat(messagesX, 55.0f);
    EXPECT_EQ(game.Variable(messagesX), sim::Value(55.0));

    Send(endEvent, 3);
    EXPECT_EQ(Health(), sim::Value(100.0));
    EXPECT_EQ(game.Variable(staminaZ), sim::Value(100.0));
    SetFloat(healthX, 55.0f);
    EXPECT_EQ(Health(), sim::Value(55.0));
    SetFloat(missingX, 55.0f);
    EXPECT_EQ(game.Variable(missingX), sim::Value(55.0));
}

struct SetterValue {
    sim::ScriptValue script;
    sim::Value inTheMovie;
};

// A value of the type a registered setter declares, and what the movie then holds.
std::optional<SetterValue> ValueFor(const NativeFunction& setter) {
    switch (sim::ValueTypeOf(setter.paramTypes[2])) {
        case sim::ScriptValue::Type::Bool:
            return SetterValue{Bool(true), true};
        case sim::ScriptValue::Type::Int:
            return SetterValue{Int(55), 55.0};
        case sim::ScriptValue::Type::Float:
            return SetterValue{Float(55.0f), 55.0};
        case sim::ScriptValue::Type::String:
            return SetterValue{Text("55"), std::string("55")};
        case sim::ScriptValue::Type::None:
            break;
    }
    return std::nullopt;
}

// Whatever setters the plug-in registers, listed from the script VM's registry rather than
// named here: a new one without the check fails.
TEST_F(UiHiding, EverySetterThePluginRegistersDropsHeldWritesAndLetsOthersThrough) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Send(startEvent, 0);
    ASSERT_EQ(Health(), sim::Value(0.0));
    const std::vector<NativeFunction> setters = PluginSetters();
    for (const NativeFunction& native : setters) {
        SCOPED_TRACE(native.name);
        const std::optional<SetterValue> value = ValueFor(native);
        ASSERT_TRUE(value) << "a setter of a value type this test cannot make";
        const std::size_t writes = game.MovieWrites();
        host.CallUI(native.name, {Text(hudMenu), Text(healthX), value->script});
        EXPECT_EQ(game.MovieWrites(), writes);
        EXPECT_EQ(Health(), sim::Value(0.0));

        game.SetVariable(messagesX, 100.0);
        host.CallUI(native.name, {Text(hudMenu), Text(messagesX), value->script});
        EXPECT_EQ(game.Variable(messagesX), value->inTheMovie);
    }
    EXPECT_GE(setters.size(), 4u)
        << "the plug-in registers at least SetBool, SetInt, SetFloat and SetString";
}

TEST_F(UiHiding, WithoutTheFrameworkNothingIsHeld) {
    game.RemoveFile("Tavrel.esm");
    ASSERT_NO_FATAL_FAILURE(Load());
    host.RunRegistrars();
    DetectFramework();
    ASSERT_EQ(host.SinkCount(), 0u);

    Send(startEvent, 0);
    EXPECT_FALSE(Hidden());
    SetFloat(healthX, 55.0f);
    EXPECT_EQ(Health(), sim::Value(55.0));
    EXPECT_EQ(test::Show(GetFloat(healthX)), test::Show(Float(55.0f)));
}

// With no published instance there is nobody to ask: even a variable that some manager holds is
// written.
TEST_F(UiHiding, WithoutAnInstanceSettersWriteUnchecked) {
    ASSERT_EQ(Plugin::instance, nullptr);
    Plugin::Instance unpublished;
    host.StartGame();
    ASSERT_TRUE(unpublished.hud->Hide());
    ASSERT_TRUE(test::HudHolds(*unpublished.hud, healthX));
    ASSERT_EQ(Health(), sim::Value(0.0));

    const StringCache::Ref menu(hudMenu);
    const StringCache::Ref target(healthX);
    Plugin::UI::SetFloat(nullptr, menu, target, 55.0f);
    EXPECT_EQ(Health(), sim::Value(55.0));
    Plugin::UI::SetInt(nullptr, menu, StringCache::Ref(healthY), 0xFFFFFFFFu);
    EXPECT_EQ(game.Variable(healthY), sim::Value(4294967295.0));
    Plugin::UI::SetBool(nullptr, menu, StringCache::Ref(staminaZ), true);
    EXPECT_EQ(game.Variable(staminaZ), sim::Value(true));
    Plugin::UI::SetString(nullptr, menu, StringCache::Ref(messagesX), StringCache::Ref("text"));
    EXPECT_EQ(game.Variable(messagesX), sim::Value(std::string("text")));
    EXPECT_EQ(Plugin::UI::GetFloat(nullptr, menu, target), 55.0f);
}

// A Hide that waits for the player's controls holds the HUD lock, but no longer MovieLock: reads
// go on, and a write to a held variable waits for the Hide and is then dropped.
TEST_F(UiHiding, ScriptCallsDuringAHideThatWaitsForTheControls) {
    environment.WriteIni(OnlyHealth());
    ASSERT_NO_FATAL_FAILURE(Start());
    game.SetControlSetPresent(false);
    const std::string controlsWarning = test::Logged(test::logLines.controlsMissingAtStart);
    const auto warned = [&] {
        const Messages messages = NewMessages();
        return std::find(messages.begin(), messages.end(), controlsWarning) != messages.end();
    };

    std::thread starter([this] { Send(startEvent, 0); });
    // The three scales of "Health" are written once MovieLock has been taken and left.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (game.MovieWrites() < 3 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (game.MovieWrites() != 3u) {
        starter.join();
        FAIL() << "the Hide wrote " << game.MovieWrites() << " variables, not 3";
    }

    const auto readStart = std::chrono::steady_clock::now();
    const sim::ScriptValue read = GetFloat(healthX);
    const auto readTime = std::chrono::steady_clock::now() - readStart;
    EXPECT_EQ(test::Show(read), test::Show(Float(0.0f)));
    EXPECT_LT(readTime, std::chrono::milliseconds(500));
    EXPECT_FALSE(warned()) << "the read waited for the Hide";

    SetFloat(healthX, 55.0f);
    EXPECT_TRUE(warned()) << "the write did not wait for the Hide";
    EXPECT_EQ(Health(), sim::Value(0.0));
    EXPECT_EQ(game.MovieWrites(), 3u);

    starter.join();
    EXPECT_TRUE(Hidden());
    game.SetControlSetPresent(true);
}

// A Hide that waits for the HUD movie holds the HUD lock and will take MovieLock once the movie
// is there: a write that took MovieLock before asking the HUD manager would never end.
TEST_F(UiHiding, AWriteDuringAHideThatWaitsForTheMovieNeverLands) {
    environment.WriteIni(OnlyHealth());
    ASSERT_NO_FATAL_FAILURE(Start());

    DuringAHideThatWaitsForTheMovie([this] { SetFloat(healthX, 55.0f); },
                                    "A write during the Hide");

    EXPECT_TRUE(Hidden());
    EXPECT_NE(Health(), sim::Value(55.0));
}

// A restore that waits for a missing movie holds the HUD lock for as long as a second. A write
// to another menu has nothing to ask the HUD manager, so it does not wait; a write to a held HUD
// variable waits for the restore, and is dropped while the restore keeps what it could not
// give back.
TEST_F(UiHiding, WritesDuringARestoreThatWaitsForTheMovie) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Send(startEvent, 0);
    game.SetHudMoviePresent(false);
    // The journal's movie is laid out as the HUD's.
    const char* journalPath = healthX;

    std::thread ender([this] { Send(endEvent, 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto writeStart = std::chrono::steady_clock::now();
    host.CallUI("SetFloat", {Text("Journal Menu"), Text(journalPath), Float(40.0f)});
    const auto writeTime = std::chrono::steady_clock::now() - writeStart;
    SetFloat(healthX, 55.0f);
    ender.join();

    EXPECT_LT(writeTime, std::chrono::milliseconds(500));
    EXPECT_EQ(test::Show(host.CallUI("GetFloat", {Text("Journal Menu"), Text(journalPath)})),
              test::Show(Float(40.0f)));
    EXPECT_TRUE(Hidden());
    game.SetHudMoviePresent(true);
    EXPECT_EQ(Health(), sim::Value(0.0));
    Send(endEvent, 0);
    EXPECT_EQ(Health(), sim::Value(100.0));
}

// Script threads write the held scales of "Health" as fast as they can while scenes start and
// end. A write judged just before a hiding began may land, but before the hiding saves, never
// after it hid: the movie's own record of accesses would show it between the hiding value and
// the value given back, the element shown during the scene. Played for every setter the plug-in
// registers, taken from the script VM's registry: each writes every other call, SetFloat the
// others, so that a scale a setter of another kind turned into no number becomes one again and
// the scenes go on hiding it.
TEST_F(UiHiding, AWriteJudgedJustBeforeAHidingNeverLandsDuringIt) {
    environment.WriteIni(OnlyHealth());
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::vector<std::string> scales = {healthX, healthY,
                                             "_root.HUDMovieBaseInstance.Health._zscale"};
    constexpr int scriptThreads = 8;
    constexpr int scenes = 1000;

    const std::vector<NativeFunction> setters = PluginSetters();
    for (const NativeFunction& native : setters) {
        SCOPED_TRACE(native.name);
        const std::optional<SetterValue> value = ValueFor(native);
        ASSERT_TRUE(value) << "a setter of a value type this test cannot make";
        const std::string setter = native.name;
        const bool writesNumbers = std::holds_alternative<double>(value->inTheMovie);

        // Kept while the movie is locked, so in the movie's own order.
        struct Record {
            std::map<std::string, bool> hidden;
            std::size_t hidings = 0;
            std::size_t landedWhileShown = 0;
            std::vector<std::string> landedWhileHidden;
        } record;
        // The scenes' thread; set before any script thread starts.
        std::thread::id eventThread;
        game.ObserveMovie([&](const sim::MovieAccess& access) {
            if (access.kind != sim::MovieAccess::Kind::Write) {
                return;
            }
            bool& hidden = record.hidden[access.path];
            if (std::this_thread::get_id() == eventThread) {
                // The hiding writes 0; the restore writes back the positive number it saved.
                hidden = access.value == sim::Value(0.0);
                record.hidings += hidden ? 1 : 0;
            } else if (hidden) {
                record.landedWhileHidden.push_back(access.path);
            } else {
                ++record.landedWhileShown;
            }
        });

        std::atomic<bool> done{false};
        test::FinishesWithin(
            std::chrono::seconds(120),
            [&] {
                eventThread = std::this_thread::get_id();
                std::vector<std::thread> scripts;
                for (int thread = 0; thread < scriptThreads; ++thread) {
                    scripts.emplace_back([&, thread] {
                        for (unsigned call = 0; !done.load(std::memory_order_relaxed); ++call) {
                            const std::string& target = scales[(call + thread) % scales.size()];
                            if (call % 2 == 0) {
                                host.CallUI(setter, {Text(hudMenu), Text(target), value->script});
                            } else {
                                SetFloat(target.c_str(),
                                         static_cast<float>(1 + (call + thread) % 1000));
                            }
                        }
                    });
                }
                for (int scene = 0; scene < scenes; ++scene) {
                    Send(startEvent, scene % 15);
                    Send(endEvent, scene % 15);
                }
                done = true;
                for (std::thread& script : scripts) {
                    script.join();
                }
            },
            "The scenes among script writes");
        game.ObserveMovie({});

        if (writesNumbers) {
            EXPECT_EQ(record.hidings, scales.size() * scenes);
        } else {
            // A scale that holds no number as a scene starts is left as it is.
            EXPECT_GT(record.hidings, 0u);
        }
        EXPECT_GT(record.landedWhileShown, 0u);
        EXPECT_TRUE(record.landedWhileHidden.empty())
            << record.landedWhileHidden.size() << " script writes landed while hidden, first to "
            << record.landedWhileHidden.front();
        EXPECT_FALSE(Hidden());
        game.SetVariable(healthX, 100.0);
        game.SetVariable(healthY, 100.0);
        game.SetVariable(scales[2], 100.0);
    }
    EXPECT_GE(setters.size(), 4u)
        << "the plug-in registers at least SetBool, SetInt, SetFloat and SetString";
}

}  // namespace
