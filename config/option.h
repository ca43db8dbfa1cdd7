// One configuration option: its kind, the parser that turns INI text into its value, its default
// text and its current value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/config.h"

namespace Plugin {

struct Config::Option {
    class Value;  // config/option_value.h
    template <typename Content>
    class KindValue;
    using BoolValue = KindValue<bool>;
    using IntValue = KindValue<std::int64_t>;
    using FloatValue = KindValue<double>;
    using StringValue = KindValue<std::string>;

    class TypeError : public ConfigError {
    public:
        using ConfigError::ConfigError;
    };

    enum class ValueType : std::int32_t { Bool = 0, Int = 1, Float = 2, String = 3 };

    // Sets `value` from `text` and returns true when the text is valid. It writes `value` as
    // the kind it was written for, and alters `text`: pass a scratch copy.
    using Parser = bool (*)(Value& value, std::string& text);

    // The value starts with zero content; it is null when its allocation failed. Throws
    // TypeError for a kind outside ValueType.
    Option(ValueType type, Parser parser, std::string defaultValue);
    Option(const Option&) = delete;
    Option& operator=(const Option&) = delete;
    ~Option();

    // Removes leading and trailing spaces (only ' '); true when text is left.
    static bool TrimSpaces(std::string& text);
    // Lower-cases A to Z only.
    static void ToLowerCase(std::string& text);

    // "yes" or "no", for Bool options.
    static bool ParseYesNo(Value& value, std::string& text);
    // "start" or "starting", giving the start event's name.
    static bool ParseStartEvent(Value& value, std::string& text);
    // "end" or "ending", giving the end event's name.
    static bool ParseEndEvent(Value& value, std::string& text);
    // Any text that is not empty once trimmed, kept as written.
    static bool ParseText(Value& value, std::string& text);

    ValueType type;
    Parser parser;
    std::string defaultValue;  // as written into the INI file and shown in the log
    std::unique_ptr<Value> value;
};

}  // namespace Plugin
