// Memory running out while the plug-in builds its instance and its members, and while it hides.
// This program replaces the global allocation functions: an allocation is failed by its size
// and kind, and a normal load first shows that the allocation picked that way is the one meant.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "config/config.h"
#include "core/instance.h"
#include "events/tavrel_event_handler.h"
#include "hud/hud.h"
#include "hud/variable.h"
#include "tests/support/ini_text.h"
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

void* Allocate(std::size_t size, Kind kind) {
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
    void ExpectRefusedLoad(const Target& failing, const std::string& message) {
        target = failing;
        bool unloaded = false;
        const sim::PluginStart start =
            host.LoadPlugin({Plugin::Query, LoadArmed, [&unloaded] { unloaded = true; }});
        const bool failed = !armed.exchange(false);

        ASSERT_TRUE(failed) << "no allocation of " << failing.size << " bytes was made";
        ASSERT_TRUE(start.queried);
        EXPECT_FALSE(start.loaded);
        EXPECT_TRUE(unloaded);
        EXPECT_EQ(Plugin::instance, nullptr);
        EXPECT_EQ(environment.LogMessages(),
                  (test::Messages{"[SKSE] Running SKSE version 2.0.17.0.", "[ERROR] " + message}));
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
    const char* message;
};

void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.what;
}

class RefusedLoad : public OutOfMemory, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLoad, NamesWhatFailedAndLeavesNothing) {
    ExpectRefusedLoad(GetParam().failing, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    WhileBuilding, RefusedLoad,
    testing::Values(RefusedCase{"Instance",
                                {sizeof(Plugin::Instance), Kind::Throwing},
                                "Failed to create plugin instance."},
                    // Thrown from inside the constructor, once the instance's own memory was had.
                    RefusedCase{"InsideTheInstance",
                                {sizeof(Plugin::Instance), Kind::Throwing, true},
                                "Failed to create plugin instance."},
                    RefusedCase{"Configuration",
                                {sizeof(Plugin::Config), Kind::NotThrowing},
                                "Failed to create plugin's configuration."},
                    RefusedCase{"HudManager",
                                {sizeof(Plugin::HUD), Kind::NotThrowing},
                                "Failed to create plugin's HUD manager."},
                    RefusedCase{"EventHandler",
                                {sizeof(Plugin::Tavrel::TavrelEventHandler), Kind::NotThrowing},
                                "Failed to create plugin's Tavrel event handler."}),
    [](const testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.what); });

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
    EXPECT_EQ(messages.back(), "[ERROR] Out of memory while registering with SKSE.");
    EXPECT_EQ(host.ListenerCount(), 1u);
    EXPECT_EQ(host.RegistrarCount(), 0u);

    MarkLog();
    host.StartGame();
    DetectFramework();
    EXPECT_EQ(NewMessages(), test::Messages{});
    EXPECT_EQ(host.SinkCount(), 0u);
    EXPECT_EQ(game.LiveHeapBlocks(), 0u);
}

// The first variable that hiding creates is the horizontal scale of the health bar.
TEST_F(OutOfMemory, AVariableThatCannotBeCreatedIsLeftOutAndHidingGoesOn) {
    constexpr const char* healthY = "_root.HUDMovieBaseInstance.Health._yscale";
    ASSERT_NO_FATAL_FAILURE(Start());
    target = {sizeof(Plugin::HUD::NumberVariable), Kind::NotThrowing};
    armed = true;
    Send(test::startEvent, 0);
    ASSERT_FALSE(armed.exchange(false)) << "hiding created no variable";

    ASSERT_TRUE(Hidden());
    EXPECT_EQ(Health(), sim::Value(100.0));
    EXPECT_EQ(game.Variable(healthY), sim::Value(0.0));
    // Not held, so a script may write it; its neighbour stays held.
    host.CallUI("SetFloat",
                {test::Text(test::hudMenu), test::Text(test::healthX), test::Float(55.0f)});
    host.CallUI("SetFloat", {test::Text(test::hudMenu), test::Text(healthY), test::Float(55.0f)});
    EXPECT_EQ(Health(), sim::Value(55.0));
    EXPECT_EQ(game.Variable(healthY), sim::Value(0.0));
    EXPECT_EQ(NewMessages(), (test::Messages{"[TAVREL] Detected player starting an animation at "
                                             "thread 0 (PlayerAnimationStart)."}));

    Send(test::endEvent, 0);
    EXPECT_FALSE(Hidden());
    EXPECT_EQ(Health(), sim::Value(55.0));
    EXPECT_EQ(game.Variable(healthY), sim::Value(100.0));
    EXPECT_EQ(game.LiveManagedValues(), 0u);
    EXPECT_EQ(game.LiveHeapBlocks(), 0u);
}

}  // namespace
