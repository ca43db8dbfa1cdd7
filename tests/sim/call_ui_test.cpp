/*
 * Calls UI script functions by name through the simulated host and checks which native answers,
 * how the arguments reach it and how heap blocks are counted. The replacement natives are records
 * built on the game heap; one callback stores its arguments in a shared global, the other returns
 * its path argument. A registrar handed to the script service adds them to the registry, but only
 * once the registrars run again, so each test that replaces something adds first and runs second.
 */
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/game_heap.h"
#include "host/host_records.h"
#include "host/script_functions.h"
#include "host/string_cache.h"
#include "sim/game.h"
#include "sim/host.h"
#include "tests/support/script_values.h"
#include "tests/support/test_environment.h"

namespace {

using Ref = StringCache::Ref;

using test::Float;
using test::Int;
using test::Text;

// What the replacement natives below were called with.
struct Call {
    // Borrowed from the string reference, not copied. Null is both the state before a call and
    // what a script string without a value arrives as.
    const char* menu = nullptr;
    const char* path = nullptr;
    std::uint32_t value = 0;
};
Call lastCall;

// The parameter list has to match the types declared for it in NewNative, because the registry
// only sees an untyped callback.
void RecordSetInt(StaticFunctionTag*, Ref menu, Ref path, std::uint32_t value) {
    lastCall = {menu.data, path.data, value};
}

Ref EchoPath(StaticFunctionTag*, Ref, Ref path) {
    return path;
}

// Builds the record in a block from the game heap, since the registry stops the process on a
// record that lies elsewhere. A setter gets two strings and an integer and returns nothing;
// otherwise the native takes two strings and returns a string.
NativeFunction* NewNative(const char* name, bool setter, void (*callback)()) {
    void* block = GameHeap::Allocate(sizeof(NativeFunction));
    return new (block) NativeFunction{
        .name = name,
        .className = "UI",
        .isStatic = 1,
        .paramCount = setter ? 3u : 2u,
        .paramTypes = {ScriptType::string, ScriptType::string,
                       setter ? ScriptType::integer : ScriptType::none},
        .resultType = setter ? ScriptType::none : ScriptType::string,
        .callback = callback,
    };
}

bool RegisterReplacements(FunctionRegistry* registry) {
    registry->AddFunction(NewNative("SetInt", true, reinterpret_cast<void (*)()>(RecordSetInt)));
    registry->AddFunction(NewNative("GetString", false, reinterpret_cast<void (*)()>(EchoPath)));
    return true;
}

// The script VM has started, with nothing handed over yet: the game's own natives answer.
class CallUI : public ::testing::Test {
protected:
    void SetUp() override { host.RunRegistrars(); }

    test::TestEnvironment environment;
    sim::Game& game = sim::Game::Get();
    sim::Host& host = sim::Host::Get();
};

TEST_F(CallUI, ReachesTheGamesOwnNativesUntilAPluginReplacesThem) {
    host.CallUI("SetFloat", {Text("HUD Menu"), Text("_root.F"), Float(0.5f)});
    // 0.5 is exact in both float and double, so the comparison needs no tolerance.
    EXPECT_EQ(game.Variable("_root.F"), sim::Value(0.5));
    const sim::ScriptValue read = host.CallUI("GetFloat", {Text("HUD Menu"), Text("_root.F")});
    EXPECT_EQ(read.type, sim::ScriptValue::Type::Float);
    EXPECT_EQ(read.floating, 0.5f);

    auto* script =
        static_cast<ScriptService*>(host.Interface()->FindService(HostAPI::scriptServiceID));
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->AddRegistrar(RegisterReplacements));
    // SetUp ran the registrars before this one was added, so a second run is needed to call it.
    host.RunRegistrars();

    EXPECT_FALSE(host.IsGameNative("SetInt"));
    EXPECT_FALSE(host.IsGameNative("GetString"));
    EXPECT_TRUE(host.IsGameNative("GetInt"));
    // The replaced game natives went back to the heap; the registry keeps the new ones.
    EXPECT_EQ(game.LiveHeapBlocks(), 0u);

    // A cleared record has a null path too, so the menu and the 7 are what prove that the call
    // arrived.
    lastCall = {};
    host.CallUI("SetInt", {Text("HUD Menu"), Text(std::nullopt), Int(7)});
    EXPECT_EQ(lastCall.menu, Ref("HUD Menu").data);  // interned, as the VM passes strings
    EXPECT_EQ(lastCall.path, nullptr);
    EXPECT_EQ(lastCall.value, 7u);
    EXPECT_EQ(game.Variable("_root.I"), std::nullopt);

    EXPECT_EQ(host.CallUI("GetString", {Text("HUD Menu"), Text("a path")}).text, "a path");
    EXPECT_EQ(host.CallUI("GetString", {Text("HUD Menu"), Text(std::nullopt)}).text, std::nullopt);
}

TEST_F(CallUI, RefusesArgumentsThatDoNotFitTheNative) {
    // Three misfits in turn: a float for an integer parameter, two arguments for three, and a name
    // that no native has.
    EXPECT_THROW(host.CallUI("SetInt", {Text("HUD Menu"), Text("_root.I"), Float(1.0f)}),
                 std::invalid_argument);
    EXPECT_THROW(host.CallUI("SetInt", {Text("HUD Menu"), Text("_root.I")}), std::invalid_argument);
    EXPECT_THROW(host.CallUI("GetNumber", {Text("HUD Menu"), Text("_root.I")}),
                 std::invalid_argument);
    EXPECT_EQ(game.Variable("_root.I"), std::nullopt);
}

TEST_F(CallUI, CountsHeapBlocksNeitherFreedNorHandedOverAndStopsAtForeignOnes) {
    void* block = GameHeap::Allocate(16);
    EXPECT_EQ(game.LiveHeapBlocks(), 1u);
    GameHeap::Free(block);
    EXPECT_EQ(game.LiveHeapBlocks(), 0u);
    // The death test runs its statement in a child process, so the second free leaves this process
    // as it was.
    EXPECT_DEATH(GameHeap::Free(block), "did not allocate or already freed");

    // Static storage lets the lambda below use the record without capturing it, which keeps the
    // lambda convertible to a plain function pointer.
    static NativeFunction notOnTheHeap{};
    notOnTheHeap.name = "SetInt";
    notOnTheHeap.className = "UI";
    const auto addForeign = [](FunctionRegistry* registry) {
        registry->AddFunction(&notOnTheHeap);
        return true;
    };
    static_cast<ScriptService*>(host.Interface()->FindService(HostAPI::scriptServiceID))
        ->AddRegistrar(addForeign);
    EXPECT_DEATH(host.RunRegistrars(), "not allocated on the game heap");
}

}  // namespace
