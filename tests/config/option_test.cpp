/*
 * Checks the config parsers, the text steps beneath them, the value kinds that hold a parsed
 * option, and the constructor that ties kind, parser and default together. The parser tests run
 * tables of cases through one contract: a valid text returns true and writes the value, an invalid
 * one returns false and leaves the earlier value alone. The value tests compare and reset through
 * the base type, so the virtual behaviour of each kind is what gets tested. Each test builds its
 * own objects, so they can run in any order.
 */
#include "config/option.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/option_value.h"

namespace {

using Option = Plugin::Config::Option;
using ValueType = Option::ValueType;

struct YesNoCase {
    std::string text;
    bool valid;
    bool result;  // when valid
};

TEST(ParseYesNo, AcceptsYesAndNoInAnyCaseBetweenSpaces) {
    // The whole trimmed text has to match, so "yes please" fails although it starts with a valid
    // word. Only spaces are trimmed: "\tyes" keeps its tab and fails.
    const YesNoCase cases[] = {
        {"yes", true, true},          {"YeS", true, true},     {"  YES  ", true, true},
        {"no", true, false},          {"No", true, false},     {" nO ", true, false},
        {"true", false, false},       {"1", false, false},     {"on", false, false},
        {"yes please", false, false}, {"", false, false},      {"   ", false, false},
        {"\tyes", false, false},      {"yes\t", false, false},
    };
    for (const YesNoCase& c : cases) {
        // Both starting values, so that a failing parse that writes anyway shows.
        for (const bool initial : {false, true}) {
            Option::BoolValue value;
            value.value = initial;
            // A fresh copy for each run, because the text steps edit the string in place and the
            // case is read again for the next starting value and in the failure messages.
            std::string text = c.text;
            EXPECT_EQ(Option::ParseYesNo(value, text), c.valid) << '"' << c.text << '"';
            EXPECT_EQ(value.value, c.valid ? c.result : initial) << '"' << c.text << '"';
        }
    }
}

struct TextCase {
    std::string text;
    bool valid;
    std::string result;  // when valid
};

// Runs one table through any parser that writes a StringValue.
void ExpectStringParser(Option::Parser parser, const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        Option::StringValue value;
        // No case expects "previous" as its result, so this start value exposes both a failing
        // parse that writes and a successful one that forgets to.
        value.value = "previous";
        std::string text = c.text;
        EXPECT_EQ(parser(value, text), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(value.value, c.valid ? c.result : "previous") << '"' << c.text << '"';
    }
}

TEST(ParseStartEvent, TakesOnlyTheShortWords) {
    // The short word selects a longer event name: "  START  " is matched as "start" and stored as
    // "PlayerAnimationStart". That stored name is itself not accepted as input, and neither is the
    // end event's word.
    const std::vector<TextCase> cases = {
        {"Starting", true, "PlayerAnimationStarting"},
        {"  START  ", true, "PlayerAnimationStart"},
        {"start", true, "PlayerAnimationStart"},
        {"PlayerAnimationStart", false, ""},
        {"started", false, ""},
        {"end", false, ""},
        {"   ", false, ""},
        {"\tstart", false, ""},
    };
    ExpectStringParser(&Option::ParseStartEvent, cases);
}

TEST(ParseEndEvent, TakesOnlyTheShortWords) {
    // Mirrors the start table; "start" is refused here, so a start event can't end up in an end
    // option.
    const std::vector<TextCase> cases = {
        {"ENDING", true, "PlayerAnimationEnding"},
        {"end", true, "PlayerAnimationEnd"},
        {" End ", true, "PlayerAnimationEnd"},
        {"ended", false, ""},
        {"PlayerAnimationEnd", false, ""},
        {"start", false, ""},
        {"", false, ""},
    };
    ExpectStringParser(&Option::ParseEndEvent, cases);
}

TEST(ParseText, KeepsTheTrimmedTextAsWritten) {
    // Case survives because this parser doesn't lower the text. It fails only when nothing is left
    // after trimming, and since tabs count as content, "\tTabbed\t" is kept whole.
    const std::vector<TextCase> cases = {
        {"  HUDMovieBaseInstance.Compass  ", true, "HUDMovieBaseInstance.Compass"},
        {"Mixed Case Path", true, "Mixed Case Path"},
        {"\tTabbed\t", true, "\tTabbed\t"},
        {"    ", false, ""},
        {"", false, ""},
    };
    ExpectStringParser(&Option::ParseText, cases);
}

TEST(TextSteps, TrimOnlySpacesAndLowerOnlyAsciiLetters) {
    // Trimming stops at the first character that isn't a space, so the outer spaces go while the
    // tabs shield the spaces inside them.
    std::string padded = " \t a b \t ";
    EXPECT_TRUE(Option::TrimSpaces(padded));
    EXPECT_EQ(padded, "\t a b \t");
    std::string spaces = "   ";
    // False means nothing remained; the string is still emptied.
    EXPECT_FALSE(Option::TrimSpaces(spaces));
    EXPECT_EQ(spaces, "");

    // The last two bytes lie outside ASCII and must pass through unchanged, since lowering bytes
    // by locale could corrupt multi-byte text.
    std::string mixed = "MiXeD 09 [Z] \xC4\xD6";
    Option::ToLowerCase(mixed);
    EXPECT_EQ(mixed, "mixed 09 [z] \xC4\xD6");
}

using MakeValue = std::function<std::unique_ptr<Option::Value>()>;

// Returns a factory that builds a new value on each call, so the two sides of a case are separate
// objects and equality can't come from comparing an object with itself.
template <typename Kind, typename Content>
MakeValue Holding(Content content) {
    return [content] {
        auto value = std::make_unique<Kind>();
        value->value = content;
        return value;
    };
}

struct EqualityCase {
    const char* what;
    MakeValue left;
    MakeValue right;
    bool equal;
};

TEST(OptionValue, EqualOnlyForTheSameKindAndContent) {
    const double nan = std::nan("");
    // Numbers compare by ==, not by bits: 0.0 equals -0.0, and NaN differs even from NaN. The text
    // "ab\0" has length 3, so a comparison that stops at the NUL would wrongly match "ab". The
    // last three cases have like content but different kinds, so the kind must be checked too.
    const EqualityCase cases[] = {
        {"same bool", Holding<Option::BoolValue>(true), Holding<Option::BoolValue>(true), true},
        {"other bool", Holding<Option::BoolValue>(true), Holding<Option::BoolValue>(false), false},
        {"same int", Holding<Option::IntValue>(-7), Holding<Option::IntValue>(-7), true},
        {"other int", Holding<Option::IntValue>(7), Holding<Option::IntValue>(-7), false},
        {"same float", Holding<Option::FloatValue>(1.5), Holding<Option::FloatValue>(1.5), true},
        {"signed zeros", Holding<Option::FloatValue>(0.0), Holding<Option::FloatValue>(-0.0), true},
        {"NaN", Holding<Option::FloatValue>(nan), Holding<Option::FloatValue>(nan), false},
        {"same text", Holding<Option::StringValue>(std::string("Ab")),
         Holding<Option::StringValue>(std::string("Ab")), true},
        {"other case", Holding<Option::StringValue>(std::string("Ab")),
         Holding<Option::StringValue>(std::string("ab")), false},
        {"embedded NUL", Holding<Option::StringValue>(std::string("ab")),
         Holding<Option::StringValue>(std::string("ab\0", 3)), false},
        {"bool and text", Holding<Option::BoolValue>(false),
         Holding<Option::StringValue>(std::string()), false},
        {"int and float", Holding<Option::IntValue>(0), Holding<Option::FloatValue>(0.0), false},
        {"int and bool", Holding<Option::IntValue>(1), Holding<Option::BoolValue>(true), false},
    };
    for (const EqualityCase& c : cases) {
        const auto left = c.left();
        const auto right = c.right();
        // Through the base, as callers hold them, and in both directions.
        for (const auto& [a, b] : {std::pair{left.get(), right.get()}, {right.get(), left.get()}}) {
            const Option::Value& x = *a;
            const Option::Value& y = *b;
            // Equals and both operators must agree, also for NaN, where != has to be true.
            EXPECT_EQ(x.Equals(y), c.equal) << c.what;
            EXPECT_EQ(x == y, c.equal) << c.what;
            EXPECT_EQ(x != y, !c.equal) << c.what;
        }
    }
}

TEST(OptionValue, ResetGivesZeroContentAndKeepsTextStorage) {
    Option::BoolValue boolean;
    boolean.value = true;
    Option::IntValue integer;
    integer.value = 42;
    Option::FloatValue number;
    number.value = -3.25;
    Option::StringValue text;
    // Long enough to outgrow the small-string buffer of the common standard libraries, so there is
    // allocated storage to keep.
    text.value.assign(200, 'x');
    const auto capacity = text.value.capacity();

    for (Option::Value* value :
         std::initializer_list<Option::Value*>{&boolean, &integer, &number, &text}) {
        value->Reset();
    }
    EXPECT_FALSE(boolean.value);
    EXPECT_EQ(integer.value, 0);
    EXPECT_EQ(number.value, 0.0);
    EXPECT_TRUE(text.value.empty());
    // An unchanged capacity shows that the text was cleared in place and not replaced by a new
    // string.
    EXPECT_EQ(text.value.capacity(), capacity);
}

TEST(Option, CreatesAnEmptyValueOfItsKind) {
    const Option flag(ValueType::Bool, &Option::ParseYesNo, "yes");
    EXPECT_EQ(flag.type, ValueType::Bool);
    EXPECT_EQ(flag.parser, &Option::ParseYesNo);
    EXPECT_EQ(flag.defaultValue, "yes");
    ASSERT_NE(flag.value, nullptr);
    // The default is applied by the load step, not here.
    EXPECT_TRUE(flag.value->Equals(Option::BoolValue()));

    // The kind alone decides which value is created; a null parser and an empty default don't
    // prevent construction.
    const Option integer(ValueType::Int, nullptr, "");
    ASSERT_NE(integer.value, nullptr);
    EXPECT_TRUE(integer.value->Equals(Option::IntValue()));
    const Option number(ValueType::Float, nullptr, "");
    ASSERT_NE(number.value, nullptr);
    EXPECT_TRUE(number.value->Equals(Option::FloatValue()));
    const Option text(ValueType::String, &Option::ParseText, "Start");
    ASSERT_NE(text.value, nullptr);
    EXPECT_TRUE(text.value->Equals(Option::StringValue()));
}

TEST(Option, RejectsAKindOutsideTheFour) {
    // Tries numbers on both sides of the valid kinds, including the largest 32-bit int.
    for (const int kind : {-1, 4, 0x7FFFFFFF}) {
        try {
            Option option(static_cast<ValueType>(kind), &Option::ParseText, "");
            // Not fatal, so the remaining kinds are still tried.
            ADD_FAILURE() << "kind " << kind << " was accepted";
        } catch (const Plugin::Config::ConfigError& error) {
            // Caught as the base type, so an error of another derived type is reported here as a
            // failed expectation.
            EXPECT_NE(dynamic_cast<const Option::TypeError*>(&error), nullptr);
            EXPECT_STREQ(error.what(), "Invalid value type.");
        }
    }
}

}  // namespace
