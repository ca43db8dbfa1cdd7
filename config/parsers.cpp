#include <cstddef>
#include <string>

#include "config/option.h"
#include "config/option_value.h"

namespace Plugin {
namespace {

using Option = Config::Option;

// Sets `value` to the event name that goes with the word in `text`: the short word or its
// "-ing" form.
bool ParseEventWord(Option::Value& value, std::string& text, const char* word,
                    const char* wordEvent, const char* ingWord, const char* ingWordEvent) {
    if (!Option::TrimSpaces(text)) {
        return false;
    }
    Option::ToLowerCase(text);
    auto& event = static_cast<Option::StringValue&>(value).value;
    if (text == word) {
        event = wordEvent;
    } else if (text == ingWord) {
        event = ingWordEvent;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool Config::Option::TrimSpaces(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return false;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
    return true;
}

void Config::Option::ToLowerCase(std::string& text) {
    // By hand rather than through the locale: only A to Z change, whatever the locale is.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

bool Config::Option::ParseYesNo(Value& value, std::string& text) {
    if (!TrimSpaces(text)) {
        return false;
    }
    ToLowerCase(text);
    if (text != "yes" && text != "no") {
        return false;
    }
    static_cast<BoolValue&>(value).value = text == "yes";
    return true;
}

bool Config::Option::ParseStartEvent(Value& value, std::string& text) {
    return ParseEventWord(value, text, "start", "PlayerAnimationStart", "starting",
                          "PlayerAnimationStarting");
}

bool Config::Option::ParseEndEvent(Value& value, std::string& text) {
    return ParseEventWord(value, text, "end", "PlayerAnimationEnd", "ending",
                          "PlayerAnimationEnding");
}

bool Config::Option::ParseText(Value& value, std::string& text) {
    if (!TrimSpaces(text)) {
        return false;
    }
    static_cast<StringValue&>(value).value = text;
    return true;
}

}  // namespace Plugin
