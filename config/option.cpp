/*
 * Builds an option together with the value object that fits its type, which NewValue picks while
 * the constructor runs.
 */
#include "config/option.h"

#include <new>
#include <utility>

#include "config/option_value.h"

namespace Plugin {
namespace {

using Option = Config::Option;

// Not throwing for want of memory: a missing value is what the start-up check looks for.
std::unique_ptr<Option::Value> NewValue(Option::ValueType type) {
    // A type outside these four reaches the throw below, so a null result means only that memory
    // ran out.
    switch (type) {
        case Option::ValueType::Bool:
            return std::unique_ptr<Option::Value>(new (std::nothrow) Option::BoolValue);
        case Option::ValueType::Int:
            return std::unique_ptr<Option::Value>(new (std::nothrow) Option::IntValue);
        case Option::ValueType::Float:
            return std::unique_ptr<Option::Value>(new (std::nothrow) Option::FloatValue);
        case Option::ValueType::String:
            return std::unique_ptr<Option::Value>(new (std::nothrow) Option::StringValue);
    }
    throw Option::TypeError("Invalid value type.");
}

}  // namespace

// NewValue gets the parameter, not the member of the same name, so it does not depend on which
// member is initialized first.
Config::Option::Option(ValueType type, Parser parser, std::string defaultValue)
    : type(type), parser(parser), defaultValue(std::move(defaultValue)), value(NewValue(type)) {}

Config::Option::~Option() = default;

}  // namespace Plugin
