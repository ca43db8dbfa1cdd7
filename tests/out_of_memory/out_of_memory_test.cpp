// Memory running out while the plug-in builds its instance and its members, and while it hides.
// This program replaces the global allocation functions: an allocation is failed by its size
// and kind, and a normal load first shows that the allocation picked that way is the one meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/option.h"
#include "core/instance.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "events/tavrel_event_handler.h"
#include "hud/hud.h"
#include "hud/variable.h"
#include "sim/hud_elements.h"
#include "tests/support/hud_holds.h"
#include "tests/support/ini_text.h"
#include "tests/support/log_text.h"
#include "tests/support/running_plugin.h"

namespace {

enum class Kind { Throwing, NotThrowing };

// The allocation to fail: the first of this size and kind once armed; with `thenAnyThrowing`,
// the first throwing allocation of any size after that one succeeded instead.
struct Target {
    std::size_t size = 0;
    Kind kind = Kind::Throwing;
    bool thenAnyThrowing = false;
};

std::atomic<bool> armed{false};
std::atomic<bool> passedMarker{false};
Target target;

// A normal load's allocations of the sizes asked for, in order.
constexpr std::size_t traceCapacity = 64;
std::atomic<bool> tracing{false};
std::size_t tracedSize = 0;
Kind tracedKind = Kind::Throwing;
void* traced[traceCapacity];
std::atomic<std::size_t> tracedCount{0};

// Counting: every allocation is numbered from 1 while on, and the one numbered `failAt` fails.
std::atomic<bool> counting{false};
std::atomic<std::size_t> counted{0};
std::size_t failAt = 0;
struct Failed {
    std::size_t size = 0;
    Kind kind = Kind::Throwing;
} failed;

// Every allocation fails while on.
std::atomic<bool> noMemory{false};

void* Allocate(std::size_t size, Kind kind) {
    if (noMemory.load()) {
        return nullptr;
    }
    if (counting.load() && ++counted == failAt) {
        failed = {size, kind};
        return nullptr;
    }
    if (armed.load()) {
        const bool matches = size == target.size && kind == target.kind;
        if (!target.thenAnyThrowing && matches) {
            armed = false;
            return nullptr;
        }
        if (target.thenAnyThrowing && passedMarker.load() && kind == Kind::Throwing) {
            armed = false;
            return nullptr;
        }
        if (target.thenAnyThrowing && matches) {
            passedMarker = true;
        }
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr && tracing.load() && size == tracedSize && kind == tracedKind) {
        const std::size_t index = tracedCount++;
        if (index < traceCapacity) {
            traced[index] = block;
        }
    }
    return block;
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = Allocate(size, Kind::Throwing)) {
        return block;
    }
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, Kind::NotThrowing);
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}

// Every form of delete frees to the C library: tests/support/malloc_deletes.cpp.
namespace {

// Load with the allocation picked by `target` failed.
bool LoadArmed(const HostInterface* host) {
    passedMarker = false;
    armed = true;
    return Plugin::Load(host);
}

class OutOfMemory : public test::RunningPlugin {
protected:
    void SetUp() override {
        RunningPlugin::SetUp();
        // A complete file: the configuration reads it without a message or a write.
        environment.WriteIni(test::IniText(test::DefaultSections(), true));
    }

    // Loads with the allocation failed; the entry point must refuse with `message` and leave
    // nothing behind, so that the host finds nothing registered when it unloads the plug-in.
    void ExpectRefusedLoad(const Target& failing, const Plugin::LogEntry& line) {
        target = failing;
        bool unloaded = false;
        const sim::PluginStart start =
            host.LoadPlugin({Plugin::Query, LoadArmed, [&unloaded] { unloaded = true; }});
        const bool allocationFailed = !armed.exchange(false);

        ASSERT_TRUE(allocationFailed) << "no allocation of " << failing.size << " bytes was made";
        ASSERT_TRUE(start.queried);
        EXPECT_FALSE(start.loaded);
        EXPECT_TRUE(unloaded);
        EXPECT_EQ(Plugin::instance, nullptr);
        EXPECT_EQ(environment.LogMessages(),
                  (test::Messages{test::Logged(test::logLines.hostVersion, "2.0.17.0"),
                                  test::Logged(line)}));
        EXPECT_EQ(host.ListenerCount(), 0u);
        EXPECT_EQ(host.RegistrarCount(), 0u);
        EXPECT_EQ(game.LiveHeapBlocks(), 0u);
        EXPECT_EQ(game.LiveManagedValues(), 0u);
    }

    // The first allocation of this size and kind that a normal load makes.
    void* FirstOnLoad(std::size_t size, Kind kind) {
        tracedSize = size;
        tracedKind = kind;
        tracedCount = 0;
        tracing = true;
        Load();
        tracing = false;
        return tracedCount > 0 ? traced[0] : nullptr;
    }
};

struct Pick {
    const char* member;
    std::size_t size;
    Kind kind;
    void* (*address)();
};

void PrintTo(const Pick& pick, std::ostream* out) {
    *out << pick.member;
}

class Picks : public OutOfMemory, public testing::WithParamInterface<Pick> {};

// What the failure tests rely on: failing the first allocation of a member's size hits the member.
TEST_P(Picks, TheAllocationPickedBySizeIsTheMember) {
    void* first = FirstOnLoad(GetParam().size, GetParam().kind);
    EXPECT_EQ(first, GetParam().address());
}

INSTANTIATE_TEST_SUITE_P(
    Members, Picks,
    testing::Values(Pick{"Instance", sizeof(Plugin::Instance), Kind::Throwing,
                         [] { return static_cast<void*>(Plugin::instance); }},
                    Pick{"Configuration", sizeof(Plugin::Config), Kind::NotThrowing,
                         [] { return static_cast<void*>(Plugin::instance->config.get()); }},
                    Pick{"HudManager", sizeof(Plugin::HUD), Kind::NotThrowing,
                         [] { return static_cast<void*>(Plugin::instance->hud.get()); }},
                    Pick{"EventHandler", sizeof(Plugin::Tavrel::TavrelEventHandler),
                         Kind::NotThrowing,
                         [] { return static_cast<void*>(Plugin::instance->eventHandler.get()); }}),
    [](const testing::TestParamInfo<Pick>& param) { return std::string(param.param.member); });

struct RefusedCase {
    const char* what;
    Target failing;
    Plugin::LogEntry line;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.what;
}

class RefusedLoad : public OutOfMemory, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLoad, NamesWhatFailedAndLeavesNothing) {
    ExpectRefusedLoad(GetParam().failing, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    WhileBuilding, RefusedLoad,
    testing::Values(RefusedCase{"Instance",
                                {sizeof(Plugin::Instance), Kind::Throwing},
                                test::logLines.instanceNotCreated},
                    // Thrown from inside the constructor, once the instance's own memory was had.
                    RefusedCase{"InsideTheInstance",
                                {sizeof(Plugin::Instance), Kind::Throwing, true},
                                test::logLines.instanceNotCreated},
                    RefusedCase{"Configuration",
                                {sizeof(Plugin::Config), Kind::NotThrowing},
                                test::logLines.configNotCreated},
                    RefusedCase{"HudManager",
                                {sizeof(Plugin::HUD), Kind::NotThrowing},
                                test::logLines.hudNotCreated},
                    RefusedCase{"EventHandler",
                                {sizeof(Plugin::Tavrel::TavrelEventHandler), Kind::NotThrowing},
                                test::logLines.eventHandlerNotCreated}),
    [](const testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.what); });

// A start whose configuration has a hole, where memory ran out for an option, does not start,
// and writes nothing back: the file keeps what it held, and lacks nothing it did not lack.
TEST_F(OutOfMemory, AConfigurationThatCannotBeBuiltWritesNothingBack) {
    auto sections = test::DefaultSections();
    sections[0].keys.pop_back();
    const std::string players = test::IniText(sections, true);
    environment.WriteIni(players);
    target = {sizeof(Plugin::Config::Option), Kind::NotThrowing};
    const sim::PluginStart start = host.LoadPlugin({Plugin::Query, LoadArmed, [] {}});
    ASSERT_FALSE(armed.exchange(false)) << "no option was allocated";
    EXPECT_FALSE(start.loaded);
    EXPECT_TRUE(environment.ReadIni() == players) << environment.ReadIni();
    const test::Messages messages = environment.LogMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), test::Logged(test::logLines.configNotCreated));
}

// The log formats its lines without allocating: with no memory left at all, the line that says
// memory ran out reaches the file, as every other does.
TEST_F(OutOfMemory, TheLogWritesItsLinesWithNoMemoryLeft) {
    Plugin::OpenLog();
    noMemory = true;
    Plugin::WriteLog(Plugin::logLines.outOfMemoryForModEvent);
    Plugin::WriteLog(Plugin::logLines.configOutOfMemory, "Veilora.ini");
    noMemory = false;
    EXPECT_EQ(NewMessages(),
              (test::Messages{test::Logged(test::logLines.outOfMemoryForModEvent),
                              test::Logged(test::logLines.configOutOfMemory, "Veilora.ini")}));
}

bool (*hostAddRegistrar)(ScriptRegistrar registrar) = nullptr;

// The host's AddRegistrar with memory running out inside it: its first allocation fails.
bool AddRegistrarOutOfMemory(ScriptRegistrar registrar) {
    target = {0, Kind::Throwing, true};
    passedMarker = true;
    armed = true;
    return hostAddRegistrar(registrar);
}

// The listener was registered a moment before, and the host cannot be made to drop it: the load
// succeeds, so that the host keeps the library, and the listener finds no instance when the
// host's messages come.
TEST_F(OutOfMemory, InsideTheHostsRegistrarLeavesAListenerThatDoesNothing) {
    auto* script =
        static_cast<ScriptService*>(host.Interface()->FindService(HostAPI::scriptServiceID));
    hostAddRegistrar = script->AddRegistrar;
    script->AddRegistrar = AddRegistrarOutOfMemory;

    bool unloaded = false;
    const sim::PluginStart start =
        host.LoadPlugin({Plugin::Query, Plugin::Load, [&unloaded] { unloaded = true; }});
    ASSERT_FALSE(armed.exchange(false)) << "the host's registrar allocated nothing";
    EXPECT_TRUE(start.loaded);
    EXPECT_FALSE(unloaded);
    EXPECT_EQ(Plugin::instance, nullptr);
    const test::Messages messages = environment.LogMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), test::Logged(test::logLines.outOfMemoryWhileRegistering));
    EXPECT_EQ(host.ListenerCount(), 1u);
    EXPECT_EQ(host.RegistrarCount(), 0u);

    MarkLog();
    host.StartGame();
    DetectFramework();
    EXPECT_EQ(NewMessages(), test::Messages{});
    EXPECT_EQ(host.SinkCount(), 0u);
    EXPECT_EQ(game.LiveHeapBlocks(), 0u);
}

// The first variable that hiding creates is the horizontal scale of the health bar: the health
// bar is left out whole, as if it were not configured.
TEST_F(OutOfMemory, AnElementThatCannotBeBuiltIsLeftOutAndHidingGoesOn) {
    constexpr const char* healthY = "_root.HUDMovieBaseInstance.Health._yscale";
    constexpr const char* staminaX = "_root.HUDMovieBaseInstance.Stamina._xscale";
    ASSERT_NO_FATAL_FAILURE(Start());
    target = {sizeof(Plugin::HUD::NumberVariable), Kind::Throwing};
    armed = true;
    Send(test::startEvent, 0);
    ASSERT_FALSE(armed.exchange(false)) << "hiding created no variable";

    ASSERT_TRUE(Hidden());
    EXPECT_EQ(game.Variable(staminaX), sim::Value(0.0));
    // Not held, so a script may write it.
    host.CallUI("SetFloat",
                {test::Text(test::hudMenu), test::Text(test::healthX), test::Float(55.0f)});
    host.CallUI("SetFloat", {test::Text(test::hudMenu), test::Text(healthY), test::Float(45.0f)});
    host.CallUI("SetFloat", {test::Text(test::hudMenu), test::Text(staminaX), test::Float(55.0f)});
    EXPECT_EQ(Health(), sim::Value(55.0));
    EXPECT_EQ(game.Variable(healthY), sim::Value(45.0));
    EXPECT_EQ(game.Variable(staminaX), sim::Value(0.0));
    EXPECT_EQ(NewMessages(), (test::Messages{test::Logged(test::logLines.sceneStarted,
                                                          static_cast<unsigned char>(0),
                                                          "PlayerAnimationStart")}));

    Send(test::endEvent, 0);
    EXPECT_FALSE(Hidden());
    EXPECT_EQ(Health(), sim::Value(55.0));
    EXPECT_EQ(game.Variable(healthY), sim::Value(45.0));
    EXPECT_EQ(game.Variable(staminaX), sim::Value(100.0));
    EXPECT_EQ(game.LiveManagedValues(), 0u);
    EXPECT_EQ(game.LiveHeapBlocks(), 0u);
}

// Memory running out at each allocation of a scene's start in turn, with every element and
// control configured, some elements twice and one the movie lacks. Whichever allocation fails,
// the scene goes on without at most one element or control, or does not start at all; the HUD,
// the controls and the log show it, and the end gives back exactly what the start took: a
// control left out, which the game disables for a cutscene meanwhile, stays disabled.
class OutOfMemoryAtEachAllocation : public OutOfMemory {
protected:
    static constexpr int thread = 2;
    static constexpr int controlCount = static_cast<int>(PlayerControlSet::handlerCount);

    void SetUp() override {
        OutOfMemory::SetUp();
        std::vector<test::IniSection> sections = test::DefaultSections();
        for (test::IniSection& section : sections) {
            if (section.name != "Tavrel") {
                for (auto& [key, value] : section.keys) {
                    value = "yes";
                }
            }
        }
        const std::vector<std::string> custom = {"HUDMovieBaseInstance.Health", "OtherModWidget",
                                                 "HUDMovieBaseInstance.LocationLockBase."
                                                 "LocationNameBase"};
        std::string ini = test::IniText(sections, false, "\n") + "\n[Custom]\n";
        for (std::size_t number = 1; number <= custom.size(); ++number) {
            ini += std::to_string(number) + " = " + custom[number - 1] + "\n";
        }
        environment.WriteIni(ini);

        for (const test::PlayerOption& option : test::PlayerSectionNamed("HUD").options) {
            elements.insert(elements.end(), option.elements.begin(), option.elements.end());
        }
        elements.insert(elements.end(), custom.begin(), custom.end());
        std::ranges::sort(elements);
        elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
    }

    // As the host delivers a mod event, without the simulated host's own allocations.
    void Deliver(const StringCache::Ref& name) {
        SKSEModCallbackEvent event{};
        event.eventName = name;
        event.sender = game.ThreadForm(thread);
        BSTEventSink<SKSEModCallbackEvent>* sink = Plugin::instance->eventHandler.get();
        sink->table->HandleEvent(sink, &event, Plugin::instance->modEventSource);
    }

    // A start with the allocation numbered `number` failed (none with 0); how many it made, the
    // failed one included.
    std::size_t StartFailing(std::size_t number) {
        // A HUD manager of its own for each start, as at the game's first scene: its table of
        // variables grows from nothing.
        Plugin::instance->hud = std::make_unique<Plugin::HUD>(Plugin::instance);
        failAt = number;
        counted = 0;
        counting = true;
        Deliver(start);
        counting = false;
        return counted;
    }

    static std::string Scale(const std::string& element, std::string_view property) {
        return "_root." + element + "." + std::string(property);
    }

    bool Held(const std::string& path) {
        return test::HudHolds(*Plugin::instance->hud, path.c_str());
    }

    std::vector<std::string> elements;  // relative to "_root."
    StringCache::Ref start;             // interned once the game runs
    StringCache::Ref end;
};

TEST_F(OutOfMemoryAtEachAllocation, LeavesNoBrokenScene) {
    ASSERT_NO_FATAL_FAILURE(Start());
    start = StringCache::Ref(test::startEvent);
    end = StringCache::Ref(test::endEvent);
    const auto threadNumber = static_cast<unsigned char>(thread);
    const std::string startLine =
        test::Logged(test::logLines.sceneStarted, threadNumber, "PlayerAnimationStart");
    const std::string endLine =
        test::Logged(test::logLines.sceneEnded, threadNumber, "PlayerAnimationEnding");
    const std::string endWithoutStartLine =
        test::Logged(test::logLines.endWithoutScene, threadNumber, "PlayerAnimationEnding");
    // The first scene of the game interns the HUD's name; the starts below are all alike.
    Deliver(start);
    Deliver(end);
    const std::size_t allocations = StartFailing(0);
    Deliver(end);
    ASSERT_GT(allocations, 3 * elements.size());

    std::size_t elementsLeftOut = 0;
    std::size_t controlsLeftOut = 0;
    for (std::size_t number = 1; number <= allocations; ++number) {
        SCOPED_TRACE("allocation " + std::to_string(number) + " of " + std::to_string(allocations));
        MarkLog();
        ASSERT_GE(StartFailing(number), number) << "the start made fewer allocations";
        const bool started = Hidden();
        const test::Messages startMessages = NewMessages();

        // Each element hidden and held whole, or left as it is and free to scripts.
        std::size_t leftOut = 0;
        for (const std::string& element : elements) {
            const std::string x = Scale(element, "_xscale");
            const bool held = Held(x);
            leftOut += held ? 0 : 1;
            for (const std::string_view property : sim::scaleProperties) {
                const std::string path = Scale(element, property);
                EXPECT_EQ(Held(path), held) << path;
                if (game.Variable(path)) {
                    EXPECT_EQ(game.Variable(path), sim::Value(held ? 0.0 : 100.0)) << path;
                }
            }
            if (game.Variable(x)) {
                host.CallUI("SetFloat",
                            {test::Text(test::hudMenu), test::Text(x.c_str()), test::Float(55.0f)});
                EXPECT_EQ(game.Variable(x), sim::Value(held ? 0.0 : 55.0)) << x;
                game.SetVariable(x, held ? 0.0 : 100.0);
            }
        }
        // The game disables, for a cutscene, every control the start left enabled.
        std::vector<int> takenControls;
        for (int index = 0; index < controlCount; ++index) {
            if (!game.ControlEnabled(index)) {
                takenControls.push_back(index);
            } else {
                game.SetControl(index, false);
            }
        }
        const std::size_t controlsLeft = controlCount - takenControls.size();

        if (!started) {
            // Memory ran out before the start was told apart from other events.
            EXPECT_EQ(startMessages,
                      test::Messages{test::Logged(test::logLines.outOfMemoryForModEvent)});
            EXPECT_EQ(leftOut, elements.size());
            EXPECT_EQ(controlsLeft, static_cast<std::size_t>(controlCount));
        } else {
            // The log allocates nothing: its line is there whichever allocation failed.
            EXPECT_EQ(startMessages, test::Messages{startLine});
            EXPECT_LE(leftOut + controlsLeft, 1u);
            elementsLeftOut += leftOut;
            controlsLeftOut += controlsLeft;
        }

        MarkLog();
        Deliver(end);
        EXPECT_FALSE(Hidden());
        EXPECT_EQ(NewMessages(), test::Messages{started ? endLine : endWithoutStartLine});
        for (const std::string& element : elements) {
            for (const std::string_view property : sim::scaleProperties) {
                const std::string path = Scale(element, property);
                EXPECT_FALSE(Held(path)) << path;
                if (game.Variable(path)) {
                    EXPECT_EQ(game.Variable(path), sim::Value(100.0)) << path;
                }
            }
        }
        for (int index = 0; index < controlCount; ++index) {
            const bool taken = std::ranges::find(takenControls, index) != takenControls.end();
            EXPECT_EQ(game.ControlEnabled(index), taken) << "control " << index;
            game.SetControl(index, true);
        }
        EXPECT_EQ(game.LiveManagedValues(), 0u);
        if (HasFailure()) {
            break;
        }
    }
    // The failures reached the building of elements and of controls.
    EXPECT_GT(elementsLeftOut, 0u);
    EXPECT_GT(controlsLeftOut, 0u);
}

}  // namespace
