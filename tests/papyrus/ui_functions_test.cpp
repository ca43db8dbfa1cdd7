// The overrides as plain accessors: registration, conversions, and the defaults they give when
// a menu, a movie or an argument is missing.
#include "papyrus/ui_functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <ios>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sim/script_registry.h"
#include "sim/script_vm.h"
#include "sim/ui_natives.h"
#include "tests/support/log_text.h"
#include "tests/support/running_plugin.h"

namespace {

using test::Bool;
using test::Float;
using test::hudMenu;
using test::Int;
using test::Messages;
using test::Show;
using test::Text;

// The variable that Get, Set and the table-driven read and write tests share. Loading does not
// create it: a test that wants it present calls SetVariable first, and one that does not is
// reading a missing variable.
constexpr const char* path = "_root.Test.value";

// Setters first, then getters. The refusal test expects its two log lines with SetFloat before
// GetString, the order they have here.
const std::vector<std::string> uiFunctions = {"SetBool", "SetInt", "SetFloat", "SetString",
                                              "GetBool", "GetInt", "GetFloat", "GetString"};

// Puts one question to two implementations: Get and Set reach whatever the host's registry holds,
// CallGameNative always reaches the game's own code. A comparison means something only after
// RunRegistrars, since until then both sides are the game's native.
class UiFunctions : public test::RunningPlugin {
protected:
    // Goes through the registry by name, so it would also succeed with the game's native still in
    // place. Tests therefore assert that IsGameNative is false before they trust the answer as the
    // override's.
    sim::ScriptValue Get(const std::string& function) {
        return host.CallUI(function, {Text(hudMenu), Text(path)});
    }
    void Set(const std::string& function, const sim::ScriptValue& value) {
        host.CallUI(function, {Text(hudMenu), Text(path), value});
    }
    // The game's own native, which the overrides must match, called as the VM calls it. By the
    // time scripts run the plug-in has replaced it in the VM's registry, so it comes from a
    // registry of the game's natives alone.
    sim::ScriptValue CallGameNative(const std::string& function,
                                    const std::vector<sim::ScriptValue>& arguments) {
        // Built afresh for each call and dropped on return, so no registration by the plug-in can
        // reach it. It shares the running game's heap. The name must be one that AddGameUiNatives
        // registers, because the result of Find is dereferenced at once.
        sim::ScriptRegistry gameNatives(game.heap);
        sim::AddGameUiNatives(gameNatives, game.heap);
        return sim::CallNative(*gameNatives.Find("UI", function), arguments);
    }
};

TEST_F(UiFunctions, RegistrationReplacesAllEightAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Loading by itself replaces nothing. It leaves one registrar with the host, and the natives
    // change hands when that registrar runs.
    for (const std::string& function : uiFunctions) {
        EXPECT_TRUE(host.IsGameNative(function)) << function;
    }
    EXPECT_EQ(host.RegistrarCount(), 1u);

    host.RunRegistrars();

    for (const std::string& function : uiFunctions) {
        EXPECT_FALSE(host.IsGameNative(function)) << function;
    }
    // Every function object went to the registry; none was left behind on the heap.
    EXPECT_EQ(game.LiveHeapBlocks(), 0u);
    const Messages messages = environment.LogMessages();
    // Guards the index below: with fewer than two messages, the unsigned size() - 2 would wrap
    // around to a huge index.
    ASSERT_GE(messages.size(), 2u);
    // Written during Load, so it comes before the line that the registrar writes once all eight
    // are replaced.
    EXPECT_EQ(messages[messages.size() - 2], test::Logged(test::logLines.listenerRegistered));
    EXPECT_EQ(messages.back(), test::Logged(test::logLines.uiFunctionsOverridden));
}

// A native the game does not take stays the game's own: each is named, and no success is
// claimed. The others are still Veilora's.
TEST_F(UiFunctions, RegistrationNamesEachNativeTheGameDidNotTake) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // The refusals have to be in place before the registrars run, as that is when the game is
    // offered the functions.
    game.functions.Refuse("SetFloat");
    game.functions.Refuse("GetString");
    MarkLog();

    host.RunRegistrars();

    for (const std::string& function : uiFunctions) {
        const bool refused = function == "SetFloat" || function == "GetString";
        EXPECT_EQ(host.IsGameNative(function), refused) << function;
    }
    EXPECT_EQ(game.LiveHeapBlocks(), 0u);
    // Compares everything logged since MarkLog, so a success line beside the two refusals would
    // fail the test too.
    EXPECT_EQ(NewMessages(),
              (Messages{test::Logged(test::logLines.uiFunctionNotOverridden, "SetFloat"),
                        test::Logged(test::logLines.uiFunctionNotOverridden, "GetString")}));
}

// With the framework's file gone, detection adds no event sink, which the assertion on SinkCount
// confirms. The overrides must be registered all the same, because scripts call these functions
// whether or not the framework is installed.
TEST_F(UiFunctions, RegistrationDoesNotWaitForTheFramework) {
    game.RemoveFile("Tavrel.esm");
    ASSERT_NO_FATAL_FAILURE(Load());
    DetectFramework();
    ASSERT_EQ(host.SinkCount(), 0u);
    host.RunRegistrars();
    for (const std::string& function : uiFunctions) {
        EXPECT_FALSE(host.IsGameNative(function)) << function;
    }
}

// One row of the getter table: what the movie holds and the single answer expected of both the
// game's native and the override.
struct Conversion {
    const char* name;
    const char* function;
    std::optional<sim::Value> stored;  // none: the variable does not exist
    sim::ScriptValue expected;
};

void PrintTo(const Conversion& conversion, std::ostream* out) {
    *out << conversion.name;
}

class Conversions : public UiFunctions, public testing::WithParamInterface<Conversion> {};

// The game's own native gives the same answer, so the expectation is the game's behaviour.
TEST_P(Conversions, GiveWhatTheGamesNativeGives) {
    const Conversion& conversion = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load());
    host.RunRegistrars();
    game.SetVariable(path, conversion.stored);
    // The native is checked first, so a wrong row in the table shows up as "game's native" and is
    // not blamed on the override. Comparing the text from Show lets the NaN row match, where two
    // NaN floats would compare unequal.
    EXPECT_EQ(Show(CallGameNative(conversion.function, {Text(hudMenu), Text(path)})),
              Show(conversion.expected))
        << "game's native";

    ASSERT_FALSE(host.IsGameNative(conversion.function));
    EXPECT_EQ(Show(Get(conversion.function)), Show(conversion.expected)) << "override";
    // A getter must leave the movie alone. The SetVariable call above is the test's own store and
    // does not count as a movie write.
    EXPECT_EQ(game.MovieWrites(), 0u);
    EXPECT_EQ(game.LiveManagedValues(), 0u);
}

// The game's natives and the overrides are written apart (sim/ui_natives.cpp from the
// game's rules), so they are compared over numbers of every size, sign and kind, not only the
// cases above.
TEST_F(UiFunctions, NumbersOfEverySizeConvertAsTheGamesNativesConvertThem) {
    // Values that random picks would hardly hit: both zeros, the smallest denormal, the largest
    // finite double and negative infinity. The loop below adds two numbers a round, 3005 in all.
    std::vector<double> numbers = {0.0, -0.0, std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::max(),
                                   -std::numeric_limits<double>::infinity()};
    // A fixed seed gives the same sequence on every run, so a failing number can be reproduced.
    std::mt19937_64 random(19);
    for (int n = 0; n < 1500; ++n) {
        // Any bit pattern, and numbers near the integer limits the conversions care about.
        numbers.push_back(std::bit_cast<double>(random()));
        // Exponents 0 to 69 spread the magnitudes across the 32-bit and 64-bit limits and somewhat
        // past them.
        const int exponent = static_cast<int>(random() % 70);
        const double scale = std::ldexp(1.0, exponent);
        // The factor runs from -1.0 to 1.0 in steps of 0.001. A remainder of 1500 gives 0.5, and
        // with exponent 32 the number is 0.5 * 2^32 = 2147483648, one more than a signed 32-bit
        // integer holds.
        numbers.push_back((static_cast<double>(random() % 2001) / 1000.0 - 1.0) * scale);
    }
    ASSERT_NO_FATAL_FAILURE(Load());
    host.RunRegistrars();
    ASSERT_FALSE(host.IsGameNative("GetInt"));
    ASSERT_FALSE(host.IsGameNative("GetFloat"));
    const std::vector<sim::ScriptValue> arguments = {Text(hudMenu), Text(path)};
    for (const double number : numbers) {
        game.SetVariable(path, number);
        // Both getters are joined into one string, so a failure shows the two results together.
        // The hexfloat output below gives the number exactly, where decimal output would round it.
        EXPECT_EQ(Show(Get("GetInt")) + ", " + Show(Get("GetFloat")),
                  Show(CallGameNative("GetInt", arguments)) + ", " +
                      Show(CallGameNative("GetFloat", arguments)))
            << "of " << std::hexfloat << number;
    }
}

constexpr double two32 = 4294967296.0;
// Equal to 2^63 - 1024, as doubles of this size are 1024 apart. As a 64-bit integer it is
// 0x7FFFFFFFFFFFFC00, whose low half is the 0xFFFFFC00 expected below.
constexpr double belowTwo63 = 9223372036854774784.0;  // the largest double under 2^63

// GetInt truncates toward zero to 64 bits and keeps the low 32: -3.9 becomes -3, or 0xFFFFFFFD,
// and 2^32 + 7 becomes 7. NaN and numbers outside 64 bits give 0. GetFloat rounds to nearest, ties
// to even: 16777217 lies midway between two floats and goes to 16777216, while 0x1.ffffffp127,
// midway between the largest float and 2^128, goes to infinity. A value of another kind gives the
// default and is not parsed, so the text "7" reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conversions,
    testing::Values(
        Conversion{"IntOfFraction", "GetInt", 3.9, Int(3)},
        Conversion{"IntOfNegativeFraction", "GetInt", -3.9, Int(0xFFFFFFFDu)},
        Conversion{"IntOfNaN", "GetInt", std::numeric_limits<double>::quiet_NaN(), Int(0)},
        Conversion{"IntOfInfinity", "GetInt", std::numeric_limits<double>::infinity(), Int(0)},
        Conversion{"IntKeepsLow32Bits", "GetInt", two32 + 7.0, Int(7)},
        Conversion{"IntOfTwoTo31", "GetInt", 2147483648.0, Int(0x80000000u)},
        Conversion{"IntOfNegativeBeyond32Bits", "GetInt", -(two32 + 1.0), Int(0xFFFFFFFFu)},
        Conversion{"IntJustInside64Bits", "GetInt", belowTwo63, Int(0xFFFFFC00u)},
        Conversion{"IntBeyond64Bits", "GetInt", 1e20, Int(0)},
        Conversion{"IntBeyondNegative64Bits", "GetInt", -1e20, Int(0)},
        Conversion{"IntOfTwoTo63", "GetInt", 0x1p63, Int(0)},
        Conversion{"IntOfMinusTwoTo63", "GetInt", -0x1p63, Int(0)},
        Conversion{"IntOfBool", "GetInt", true, Int(0)},
        Conversion{"IntOfText", "GetInt", std::string("7"), Int(0)},
        Conversion{"IntOfMissing", "GetInt", std::nullopt, Int(0)},
        Conversion{"BoolOfTrue", "GetBool", true, Bool(true)},
        Conversion{"BoolOfFalse", "GetBool", false, Bool(false)},
        Conversion{"BoolOfNumber", "GetBool", 1.0, Bool(false)},
        Conversion{"BoolOfText", "GetBool", std::string("true"), Bool(false)},
        Conversion{"BoolOfMissing", "GetBool", std::nullopt, Bool(false)},
        Conversion{"FloatOfNumber", "GetFloat", -2.5, Float(-2.5f)},
        Conversion{"FloatRoundsToNearest", "GetFloat", 0.1, Float(0.1f)},
        Conversion{"FloatRoundsBeyond24Bits", "GetFloat", 16777217.0, Float(16777216.0f)},
        Conversion{"FloatJustUnderOverflow", "GetFloat", 0x1.fffffefffffffp127,
                   Float(std::numeric_limits<float>::max())},
        Conversion{"FloatOverflowsToInfinity", "GetFloat", 0x1.ffffffp127,
                   Float(std::numeric_limits<float>::infinity())},
        Conversion{"FloatOfHugeNegative", "GetFloat", -1e300,
                   Float(-std::numeric_limits<float>::infinity())},
        Conversion{"FloatOfNaN", "GetFloat", std::numeric_limits<double>::quiet_NaN(),
                   Float(std::numeric_limits<float>::quiet_NaN())},
        Conversion{"FloatOfBool", "GetFloat", true, Float(0.0f)},
        Conversion{"FloatOfText", "GetFloat", std::string("1.5"), Float(0.0f)},
        Conversion{"FloatOfMissing", "GetFloat", std::nullopt, Float(0.0f)},
        Conversion{"StringOfText", "GetString", std::string("some text"), Text("some text")},
        Conversion{"StringOfEmptyText", "GetString", std::string(), Text("")},
        Conversion{"StringOfNumber", "GetString", 5.0, Text("")},
        Conversion{"StringOfBool", "GetString", true, Text("")}),
    [](const testing::TestParamInfo<Conversion>& param) { return param.param.name; });

// The one answer in which the override differs from the game's native on purpose: where the game
// gives a string of no text, a script is given "" as for any other value it cannot read.
TEST_F(UiFunctions, AStringThatCannotBeReadIsEmptyWhereTheGameGivesNoText) {
    ASSERT_NO_FATAL_FAILURE(Load());
    host.RunRegistrars();
    // Nothing has set the variable in this test, so both calls read a path the movie lacks. This
    // is why the table above has no missing-string row: there, one expectation has to fit both
    // sides.
    EXPECT_EQ(Show(CallGameNative("GetString", {Text(hudMenu), Text(path)})),
              Show(Text(std::nullopt)))
        << "game's native";

    ASSERT_FALSE(host.IsGameNative("GetString"));
    EXPECT_EQ(Show(Get("GetString")), Show(Text(""))) << "override";
    EXPECT_EQ(game.LiveManagedValues(), 0u);
}

// One row of the setter table: the script's argument and what the movie must hold after either
// implementation has stored it.
struct Write {
    const char* name;
    const char* function;
    sim::ScriptValue argument;
    sim::Value written;
};

void PrintTo(const Write& write, std::ostream* out) {
    *out << write.name;
}

class Writes : public UiFunctions, public testing::WithParamInterface<Write> {};

TEST_P(Writes, StoreWhatTheGamesNativeStores) {
    const Write& write = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load());
    host.RunRegistrars();
    CallGameNative(write.function, {Text(hudMenu), Text(path), write.argument});
    EXPECT_EQ(game.Variable(path), write.written) << "game's native";

    // Removes what the native just stored. Without this, an override that wrote nothing would
    // still find the expected value in place.
    game.SetVariable(path, std::nullopt);
    ASSERT_FALSE(host.IsGameNative(write.function));
    Set(write.function, write.argument);
    EXPECT_EQ(game.Variable(path), write.written) << "override";
}

// Numbers are stored as doubles. The integer -1 goes in as its unsigned pattern, 4294967295.0, and
// GetInt's low 32 bits turn that back into -1. The float 0.1f is widened exactly, so the stored
// double is that of 0.1f and not the closer 0.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Writes,
    testing::Values(Write{"IntMinusOneIsUnsigned", "SetInt", Int(0xFFFFFFFFu), 4294967295.0},
                    Write{"Int", "SetInt", Int(7), 7.0},
                    Write{"FloatIsWidened", "SetFloat", Float(0.1f), static_cast<double>(0.1f)},
                    Write{"BoolTrue", "SetBool", Bool(true), true},
                    Write{"BoolFalse", "SetBool", Bool(false), false},
                    Write{"String", "SetString", Text("some text"), std::string("some text")}),
    [](const testing::TestParamInfo<Write>& param) { return param.param.name; });

// One call of each override, on a variable of the kind it reads or writes.
struct Accessor {
    const char* function;
    const char* path;
    // Its presence is also what tells a setter from a getter in the loops below.
    std::optional<sim::ScriptValue> argument;  // a setter's value
    sim::ScriptValue fallback;                 // a getter's default result
};

// Each setter's value differs from what the test stores beforehand (true, 42.0 and "old"), so a
// write that got through would change the movie's contents.
const Accessor accessors[] = {
    {"SetBool", "_root.Test.bool", Bool(false), {}},
    {"SetInt", "_root.Test.number", Int(1), {}},
    {"SetFloat", "_root.Test.number", Float(1.0f), {}},
    {"SetString", "_root.Test.text", Text("new"), {}},
    {"GetBool", "_root.Test.bool", std::nullopt, Bool(false)},
    {"GetInt", "_root.Test.number", std::nullopt, Int(0)},
    {"GetFloat", "_root.Test.number", std::nullopt, Float(0.0f)},
    {"GetString", "_root.Test.text", std::nullopt, Text("")},
};

// One way for a variable to be out of reach: a missing or wrong argument, or a game whose state
// `shape` has altered.
struct Unreachable {
    const char* name;
    std::optional<std::string> menu;
    bool withPath;
    std::function<void(sim::Game&)> shape;
};

void PrintTo(const Unreachable& unreachable, std::ostream* out) {
    *out << unreachable.name;
}

class UnreachableVariables : public UiFunctions, public testing::WithParamInterface<Unreachable> {};

TEST_P(UnreachableVariables, GiveTheDefaultAndWriteNothing) {
    const Unreachable& unreachable = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load());
    host.RunRegistrars();
    // Each value differs from its getter's default, so a default returned later cannot be mistaken
    // for a successful read.
    game.SetVariable("_root.Test.bool", true);
    game.SetVariable("_root.Test.number", 42.0);
    game.SetVariable("_root.Test.text", std::string("old"));
    // Reachable, every getter finds something other than its default.
    for (const Accessor& accessor : accessors) {
        // Only getters run in this pass. A setter here would change the very contents that the
        // later calls are compared with.
        if (!accessor.argument) {
            ASSERT_NE(Show(host.CallUI(accessor.function, {Text(hudMenu), Text(accessor.path)})),
                      Show(accessor.fallback))
                << accessor.function;
        }
    }
    // Taken before `shape` runs, while the movie is still in reach, and compared after all eight
    // calls.
    const auto movieBefore = game.Variables();
    const std::size_t writesBefore = game.MovieWrites();
    unreachable.shape(game);

    for (const Accessor& accessor : accessors) {
        SCOPED_TRACE(accessor.function);
        // A missing menu or path is still passed, as a string of no text, so the argument count
        // stays right and the override itself has to cope with it.
        std::vector<sim::ScriptValue> arguments = {
            Text(unreachable.menu),
            Text(unreachable.withPath ? std::optional<std::string>(accessor.path) : std::nullopt)};
        if (accessor.argument) {
            arguments.push_back(*accessor.argument);
            host.CallUI(accessor.function, arguments);
        } else {
            EXPECT_EQ(Show(host.CallUI(accessor.function, arguments)), Show(accessor.fallback));
        }
    }
    // The count catches a write that happens to store the value already there, which comparing the
    // contents would miss.
    EXPECT_EQ(game.MovieWrites(), writesBefore);
    EXPECT_EQ(game.Variables(), movieBefore);
    EXPECT_EQ(game.LiveManagedValues(), 0u);
}

// For the cases in which the arguments alone put the variable out of reach.
void Unchanged(sim::Game&) {}

// The first four cases fail on the arguments and the last two on the game's state. Menu names are
// matched by exact letter case, so "hud menu" finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableVariables,
    testing::Values(Unreachable{"NoMenu", std::nullopt, true, Unchanged},
                    Unreachable{"NoPath", std::string(hudMenu), false, Unchanged},
                    Unreachable{"MenuInOtherLetterCase", std::string("hud menu"), true, Unchanged},
                    Unreachable{"MenuNotRegistered", std::string("Inventory Menu"), true,
                                Unchanged},
                    Unreachable{"NoMenuRegistry", std::string(hudMenu), true,
                                [](sim::Game& game) { game.SetMenuRegistryPresent(false); }},
                    Unreachable{"NoMovie", std::string(hudMenu), true,
                                [](sim::Game& game) { game.SetHudMoviePresent(false); }}),
    [](const testing::TestParamInfo<Unreachable>& param) { return param.param.name; });

TEST_F(UiFunctions, ManagedValuesAreReleasedAfterTheConversion) {
    ASSERT_NO_FATAL_FAILURE(Load());
    host.RunRegistrars();
    // Switched on before any read, so that numbers, too, reach the getters as values that have to
    // be released.
    game.SetManagedNumbers(true);
    game.SetVariable("_root.Test.bool", true);
    game.SetVariable("_root.Test.number", 3.9);
    game.SetVariable("_root.Test.text", std::string("old"));

    const std::vector<std::string> getters = {"GetBool", "GetInt", "GetFloat", "GetString"};
    // Pairs every getter with every kind of variable, twelve calls in all. In eight of them the
    // kind does not match, so the path that returns the default must release its value as well.
    for (const char* variable : {"_root.Test.bool", "_root.Test.number", "_root.Test.text"}) {
        for (const std::string& getter : getters) {
            host.CallUI(getter, {Text(hudMenu), Text(variable)});
            // Checked after each call, so that a leak is reported against the getter and variable
            // that caused it.
            EXPECT_EQ(game.LiveManagedValues(), 0u) << getter << " of " << variable;
        }
    }
    // Releasing must not come at the cost of the answer: 3.9 still reads as 3, as the nearest
    // float and, for the text variable, as "old", so each value is converted or copied before it
    // is let go.
    EXPECT_EQ(Show(host.CallUI("GetInt", {Text(hudMenu), Text("_root.Test.number")})),
              Show(Int(3)));
    EXPECT_EQ(Show(host.CallUI("GetFloat", {Text(hudMenu), Text("_root.Test.number")})),
              Show(Float(3.9f)));
    EXPECT_EQ(Show(host.CallUI("GetString", {Text(hudMenu), Text("_root.Test.text")})),
              Show(Text("old")));
    EXPECT_EQ(game.LiveManagedValues(), 0u);
}

}  // namespace
