// Script values as the script VM passes them to a native, and as one comparable line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "sim/host.h"

namespace test {

inline sim::ScriptValue Text(std::optional<std::string> text) {
    sim::ScriptValue value;
    value.type = sim::ScriptValue::Type::String;
    value.text = std::move(text);
    return value;
}

inline sim::ScriptValue Int(std::uint32_t integer) {
    sim::ScriptValue value;
    value.type = sim::ScriptValue::Type::Int;
    value.integer = integer;
    return value;
}

inline sim::ScriptValue Float(float number) {
    sim::ScriptValue value;
    value.type = sim::ScriptValue::Type::Float;
    value.floating = number;
    return value;
}

inline sim::ScriptValue Bool(bool boolean) {
    sim::ScriptValue value;
    value.type = sim::ScriptValue::Type::Bool;
    value.boolean = boolean;
    return value;
}

// A script value as one comparable line: its type and the field that type uses.
inline std::string Show(const sim::ScriptValue& value) {
    char text[64];
    switch (value.type) {
        case sim::ScriptValue::Type::Bool:
            return value.boolean ? "bool true" : "bool false";
        case sim::ScriptValue::Type::Int:
            std::snprintf(text, sizeof text, "int %lu", static_cast<unsigned long>(value.integer));
            return text;
        case sim::ScriptValue::Type::Float:
            std::snprintf(text, sizeof text, "float %.9g", static_cast<double>(value.floating));
            return text;
        case sim::ScriptValue::Type::String:
            return value.text ? "string \"" + *value.text + "\"" : "string none";
        case sim::ScriptValue::Type::None:
            break;
    }
    return "none";
}

}  // namespace test
