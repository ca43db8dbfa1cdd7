/*
 * Turns the text of an option into its typed value. Each parser trims the scratch text, matches it
 * where only certain words are allowed, and writes the value last, so refused text leaves the
 * value as it was. The words and the events they stand for come from the option table.
 */
#include <cstddef>
#include <span>
#include <string>

#include "config/option.h"
#include "config/option_table.h"
#include "config/option_value.h"

namespace Plugin {
namespace {

using Option = Config::Option;

// Sets `value` to the event that the word in `text` names, one of `words`.
bool ParseEventWord(Option::Value& value, std::string& text, std::span<const Options::Word> words) {
    if (!Option::TrimSpaces(text)) {
        return false;
    }
    Option::ToLowerCase(text);
    // The whole text must match, so a longer word is not taken for its beginning: " Starting "
    // becomes "starting", passes over "start" and gives "PlayerAnimationStarting".
    for (const Options::Word& word : words) {
        if (text == word.text) {
            // The kind is checked only once a word has matched; a value that is not a StringValue
            // then throws TypeError.
            ValueOfKind<Option::StringValue>(&value).value = word.event;
            return true;
        }
    }
    return false;
}

}  // namespace

bool Config::Option::TrimSpaces(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return false;
    }
    // Some character other than a space exists here, so the search cannot fail. For "  ab " first
    // is 2, the tail is cut from index 4, and dropping two characters leaves "ab".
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
    if (text != Options::yesWord && text != Options::noWord) {
        return false;
    }
    // Only the two words get this far, so anything but yes means no.
    ValueOfKind<BoolValue>(&value).value = text == Options::yesWord;
    return true;
}

bool Config::Option::ParseStartEvent(Value& value, std::string& text) {
    return ParseEventWord(value, text, Options::startWords);
}

bool Config::Option::ParseEndEvent(Value& value, std::string& text) {
    return ParseEventWord(value, text, Options::endWords);
}

bool Config::Option::ParseText(Value& value, std::string& text) {
    if (!TrimSpaces(text)) {
        return false;
    }
    // Letter case and inner spaces survive, unlike in the word parsers: " My Event " is stored as
    // "My Event".
    ValueOfKind<StringValue>(&value).value = text;
    return true;
}

}  // namespace Plugin
