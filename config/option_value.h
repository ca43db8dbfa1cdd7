// The typed values an option holds. A value equals only a value of the same kind with the same
// content.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "config/option.h"

namespace Plugin {

class Config::Option::Value {
public:
    Value() = default;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    virtual ~Value() = default;

    // Back to the kind's zero content.
    virtual void Reset() = 0;
    virtual bool operator==(const Value& other) const = 0;
    virtual bool Equals(const Value& other) const = 0;
    virtual bool operator!=(const Value& other) const = 0;
};

// One kind of value. Contents compare with their own ==: booleans and integers exactly, doubles
// by IEEE equality (NaN equals nothing, +0.0 equals -0.0), texts byte for byte, case included.
template <typename Content>
class Config::Option::KindValue final : public Value {
public:
    // A text keeps its storage.
    void Reset() override {
        if constexpr (std::is_same_v<Content, std::string>) {
            value.clear();
        } else {
            value = Content{};
        }
    }
    bool operator==(const Value& other) const override { return Equals(other); }
    bool Equals(const Value& other) const override {
        // The kind is final, so the cast succeeds for the very same kind only.
        const auto* same = dynamic_cast<const KindValue*>(&other);
        return same != nullptr && same->value == value;
    }
    bool operator!=(const Value& other) const override { return !Equals(other); }

    Content value{};
};

// The value as the kind it must be, for the reads and the parsers alike: TypeError ("Invalid
// option type.") for no value or a value of another kind.
template <typename Kind>
Kind& ValueOfKind(Config::Option::Value* value) {
    auto* ofKind = dynamic_cast<Kind*>(value);
    if (ofKind == nullptr) {
        throw Config::Option::TypeError("Invalid option type.");
    }
    return *ofKind;
}

}  // namespace Plugin
