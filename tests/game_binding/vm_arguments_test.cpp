// How the binding reads a script argument for each parameter kind, from values laid out as the
// game's VM lays them out: the kind the parameter wants, another kind, or no value at all.
#include "host/game_1_5_97/vm_arguments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

using game_1_5_97::VMValue;

VMValue Int(std::int32_t i) {
    VMValue value{.type = game_1_5_97::vm_type::integer, .data = {}};
    value.data.i = i;
    return value;
}
VMValue Float(float f) {
    VMValue value{.type = game_1_5_97::vm_type::floating, .data = {}};
    value.data.f = f;
    return value;
}
VMValue Bool(bool b) {
    // The game writes one byte: the rest of the word is whatever it held.
    VMValue value{.type = game_1_5_97::vm_type::boolean, .data = {}};
    value.data.str = reinterpret_cast<const char*>(0x1234567800000000);
    value.data.b = b;
    return value;
}
VMValue String(const char* text) {
    VMValue value{.type = game_1_5_97::vm_type::string, .data = {}};
    value.data.str = text;
    return value;
}
VMValue Of(std::uint64_t type, std::uint32_t word) {
    VMValue value{.type = type, .data = {}};
    value.data.u = word;
    return value;
}

// One object, so that its address is one pointer wherever it is named.
const char text[] = "HUD Menu";

struct Case {
    const char* name;
    VMValue value;
    bool asBool;
    std::uint32_t asUInt;
    float asFloat;
    const char* asText;
};

const Case cases[] = {
    {"int", Int(7), true, 7, 7.0f, nullptr},
    {"int zero", Int(0), false, 0, 0.0f, nullptr},
    {"negative int", Int(-2), true, 0xFFFFFFFE, -2.0f, nullptr},
    {"float", Float(2.75f), true, 2, 2.75f, nullptr},
    {"negative float", Float(-1.5f), true, 0xFFFFFFFF, -1.5f, nullptr},
    {"float beyond 64 bits", Float(1e20f), true, 0, 1e20f, nullptr},
    {"bool true", Bool(true), true, 1, 1.0f, nullptr},
    {"bool false", Bool(false), false, 0, 0.0f, nullptr},
    {"string", String(text), false, 0, 0.0f, text},
    {"string without text", String(nullptr), false, 0, 0.0f, nullptr},
    {"none", Of(game_1_5_97::vm_type::none, 1), false, 0, 0.0f, nullptr},
    // An object (a class pointer as its type) and a string array are no value of these kinds.
    {"object", Of(0x7FF612340010, 1), false, 0, 0.0f, nullptr},
    {"string array", Of(12, 1), false, 0, 0.0f, nullptr},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ArgumentKinds : public testing::TestWithParam<Case> {};

TEST_P(ArgumentKinds, ReadAsEachParameterKind) {
    const Case& c = GetParam();
    EXPECT_EQ(game_1_5_97::ArgumentAsBool(&c.value), c.asBool);
    EXPECT_EQ(game_1_5_97::ArgumentAsUInt(&c.value), c.asUInt);
    EXPECT_EQ(game_1_5_97::ArgumentAsFloat(&c.value), c.asFloat);
    EXPECT_EQ(game_1_5_97::ArgumentAsText(&c.value), c.asText);
}

INSTANTIATE_TEST_SUITE_P(Values, ArgumentKinds, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 c = c == ' ' ? '_' : c;
                             }
                             return name;
                         });

TEST(ArgumentKinds, MissingArgumentGivesEachDefault) {
    EXPECT_FALSE(game_1_5_97::ArgumentAsBool(nullptr));
    EXPECT_EQ(game_1_5_97::ArgumentAsUInt(nullptr), 0u);
    EXPECT_EQ(game_1_5_97::ArgumentAsFloat(nullptr), 0.0f);
    EXPECT_EQ(game_1_5_97::ArgumentAsText(nullptr), nullptr);
}

TEST(ArgumentKinds, FloatOutsideAnIntegerGivesZero) {
    for (const float number :
         {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        const VMValue value = Float(number);
        EXPECT_EQ(game_1_5_97::ArgumentAsUInt(&value), 0u) << number;
    }
}

}  // namespace
