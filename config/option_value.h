// The typed values an option holds. A value equals only a value of the same kind with the same
// content.
#pragma once

#include <cstdint>
#include <string>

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
    virtual bool NotEquals(const Value& other) const = 0;
};

class Config::Option::BoolValue final : public Value {
public:
    void Reset() override;
    bool operator==(const Value& other) const override;
    bool Equals(const Value& other) const override;
    bool operator!=(const Value& other) const override;
    bool NotEquals(const Value& other) const override;

    bool value = false;
};

class Config::Option::IntValue final : public Value {
public:
    void Reset() override;
    bool operator==(const Value& other) const override;
    bool Equals(const Value& other) const override;
    bool operator!=(const Value& other) const override;
    bool NotEquals(const Value& other) const override;

    std::int64_t value = 0;
};

class Config::Option::FloatValue final : public Value {
public:
    void Reset() override;
    bool operator==(const Value& other) const override;
    // IEEE equality: NaN equals nothing, +0.0 equals -0.0.
    bool Equals(const Value& other) const override;
    bool operator!=(const Value& other) const override;
    bool NotEquals(const Value& other) const override;

    double value = 0.0;
};

class Config::Option::StringValue final : public Value {
public:
    // Empties the text but keeps its storage.
    void Reset() override;
    bool operator==(const Value& other) const override;
    // Byte for byte, case included.
    bool Equals(const Value& other) const override;
    bool operator!=(const Value& other) const override;
    bool NotEquals(const Value& other) const override;

    std::string value;
};

}  // namespace Plugin
