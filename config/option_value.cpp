/*
 * Gives each kind of option value its reset and its comparisons. The operators and NotEquals go
 * through the kind's Equals, which passes both values to SameContent, so equality is decided in
 * one place. Values are compared through the base class, and the kind is found at run time.
 */
#include "config/option_value.h"

namespace Plugin {
namespace {

template <typename Kind>
bool SameContent(const Kind& self, const Config::Option::Value& other) {
    // The kinds are final, so the cast succeeds for the very same kind only.
    const auto* same = dynamic_cast<const Kind*>(&other);
    // The null test must come first, as a value of another kind gives no pointer to read: an
    // IntValue of 1 and a FloatValue of 1.0 are unequal, with no conversion tried.
    return same != nullptr && same->value == self.value;
}

}  // namespace

void Config::Option::BoolValue::Reset() {
    value = false;
}
bool Config::Option::BoolValue::operator==(const Value& other) const {
    return Equals(other);
}
bool Config::Option::BoolValue::Equals(const Value& other) const {
    return SameContent(*this, other);
}
bool Config::Option::BoolValue::operator!=(const Value& other) const {
    return !Equals(other);
}
bool Config::Option::BoolValue::NotEquals(const Value& other) const {
    return !Equals(other);
}

void Config::Option::IntValue::Reset() {
    value = 0;
}
bool Config::Option::IntValue::operator==(const Value& other) const {
    return Equals(other);
}
bool Config::Option::IntValue::Equals(const Value& other) const {
    return SameContent(*this, other);
}
bool Config::Option::IntValue::operator!=(const Value& other) const {
    return !Equals(other);
}
bool Config::Option::IntValue::NotEquals(const Value& other) const {
    return !Equals(other);
}

void Config::Option::FloatValue::Reset() {
    value = 0.0;
}
bool Config::Option::FloatValue::operator==(const Value& other) const {
    return Equals(other);
}
bool Config::Option::FloatValue::Equals(const Value& other) const {
    return SameContent(*this, other);
}
bool Config::Option::FloatValue::operator!=(const Value& other) const {
    return !Equals(other);
}
// As the plain negation of Equals, this is true for a FloatValue holding NaN even when it is
// compared with itself.
bool Config::Option::FloatValue::NotEquals(const Value& other) const {
    return !Equals(other);
}

// The result is still a text: it equals another empty StringValue, but not a BoolValue holding
// false.
void Config::Option::StringValue::Reset() {
    value.clear();
}
bool Config::Option::StringValue::operator==(const Value& other) const {
    return Equals(other);
}
bool Config::Option::StringValue::Equals(const Value& other) const {
    return SameContent(*this, other);
}
bool Config::Option::StringValue::operator!=(const Value& other) const {
    return !Equals(other);
}
bool Config::Option::StringValue::NotEquals(const Value& other) const {
    return !Equals(other);
}

}  // namespace Plugin
