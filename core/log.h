// The plug-in's log file: one line per report, flushed at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

// The C99 rules (%hhu, %llX) hold on every build, the Windows runtime's included.
#if defined(__clang__)
#define VEILORA_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(printf, formatIndex, firstArgument)))
#elif defined(__GNUC__)
#define VEILORA_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#else
#define VEILORA_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

namespace Plugin {

// One line of the log's catalogue (core/log_catalogue.h): its category and its text, a printf
// format where the line fills something in.
struct LogEntry {
    const char* category;
    const char* format;
};

// Relative to the user's documents folder.
inline constexpr const char* logPath = "\\My Games\\Skyrim\\SKSE\\Veilora.log";

// The shape of every line: "(time) [category] message". The log builds its lines from these
// pieces, and whatever reads a log back (the tests, veilora-sim, the benchmarks) splits and
// builds lines with the functions below, so that the shape is written here alone.
namespace LogLine {

// "%T" spelled out: the Windows runtime's strftime does not know it.
inline constexpr const char* timeFormat = "%d/%m/%Y %H:%M:%S";
inline constexpr std::string_view timeOpen = "(";
inline constexpr std::string_view timeClose = ") ";
inline constexpr std::string_view categoryOpen = "[";
inline constexpr std::string_view categoryClose = "] ";

struct Parts {
    std::string_view time;
    std::string_view category;
    std::string_view message;
};

// Fills `line` with the line of `parts`, cut to its size less one and NUL-terminated, and gives
// its length. Pieces are copied, never formatted: the log builds its lines under its lock, some
// on the game's event thread.
inline std::size_t Build(std::span<char> line, const Parts& parts) {
    if (line.empty()) {
        return 0;
    }
    std::size_t length = 0;
    for (const std::string_view piece : {timeOpen, parts.time, timeClose, categoryOpen,
                                         parts.category, categoryClose, parts.message}) {
        const std::size_t taken = std::min(piece.size(), line.size() - 1 - length);
        std::memcpy(line.data() + length, piece.data(), taken);
        length += taken;
    }
    line[length] = '\0';
    return length;
}

// The parts of `line`, without its line end; none when it does not have the shape.
inline std::optional<Parts> Split(std::string_view line) {
    if (!line.starts_with(timeOpen)) {
        return std::nullopt;
    }
    const std::size_t timeEnd = line.find(timeClose, timeOpen.size());
    if (timeEnd == std::string_view::npos ||
        !line.substr(timeEnd + timeClose.size()).starts_with(categoryOpen)) {
        return std::nullopt;
    }
    const std::size_t categoryStart = timeEnd + timeClose.size() + categoryOpen.size();
    const std::size_t categoryEnd = line.find(categoryClose, categoryStart);
    if (categoryEnd == std::string_view::npos) {
        return std::nullopt;
    }
    return Parts{line.substr(timeOpen.size(), timeEnd - timeOpen.size()),
                 line.substr(categoryStart, categoryEnd - categoryStart),
                 line.substr(categoryEnd + categoryClose.size())};
}

// The line from its category on, "[category] message", as tests and veilora-sim show a line
// whose time differs from run to run; the line itself when it does not have the shape.
inline std::string_view WithoutTime(std::string_view line) {
    if (!Split(line)) {
        return line;
    }
    return line.substr(line.find(timeClose, timeOpen.size()) + timeClose.size());
}

namespace detail {

// Whether `text` reads as `format` from their starts: each conversion stands for any text
// (%s) or for digits (a number's).
constexpr bool FormatMatches(std::string_view format, std::string_view text) {
    while (!format.empty()) {
        if (format.front() != '%') {
            if (text.empty() || text.front() != format.front()) {
                return false;
            }
            format.remove_prefix(1);
            text.remove_prefix(1);
            continue;
        }
        const std::size_t end = format.find_first_not_of("0123456789hlz-+ #", 1);
        if (end == std::string_view::npos) {
            return false;
        }
        const char conversion = format[end];
        format.remove_prefix(end + 1);
        if (conversion == '%') {
            if (text.empty() || text.front() != '%') {
                return false;
            }
            text.remove_prefix(1);
            continue;
        }
        if (conversion == 's') {
            for (std::size_t taken = 0; taken <= text.size(); ++taken) {
                if (FormatMatches(format, text.substr(taken))) {
                    return true;
                }
            }
            return false;
        }
        const std::string_view digits = conversion == 'X'   ? "0123456789ABCDEF"
                                        : conversion == 'x' ? "0123456789abcdef"
                                                            : "0123456789";
        const std::size_t length = std::min(text.find_first_not_of(digits), text.size());
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return text.empty();
}

}  // namespace detail

// Whether `line`, shown without its time ("[category] message"), is a line of `entry`.
constexpr bool Shows(std::string_view line, const LogEntry& entry) {
    const std::string_view category = entry.category;
    if (!line.starts_with(categoryOpen) ||
        !line.substr(categoryOpen.size()).starts_with(category) ||
        !line.substr(categoryOpen.size() + category.size()).starts_with(categoryClose)) {
        return false;
    }
    return detail::FormatMatches(
        entry.format, line.substr(categoryOpen.size() + category.size() + categoryClose.size()));
}

}  // namespace LogLine

// The conversions of a log line's format, held against the types of the arguments a call gives,
// when the plug-in is compiled: a line that fills in a number where it takes a text does not
// build, on any compiler.
namespace LogFormat {

enum class Takes { text, smallNumber, word, number, longNumber, other };

template <class T>
consteval Takes TakesOf() {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return Takes::text;
    } else if constexpr (std::is_same_v<T, unsigned char>) {
        return Takes::smallNumber;
    } else if constexpr (std::is_same_v<T, unsigned int>) {
        return Takes::word;
    } else if constexpr (std::is_same_v<T, unsigned long>) {
        return Takes::number;
    } else if constexpr (std::is_same_v<T, unsigned long long>) {
        return Takes::longNumber;
    } else {
        return Takes::other;
    }
}

consteval bool Fits(std::string_view format, std::initializer_list<Takes> arguments) {
    const Takes* argument = arguments.begin();
    for (std::size_t at = format.find('%'); at != std::string_view::npos;
         at = format.find('%', at)) {
        const std::size_t lengthStart = format.find_first_not_of("0123456789-+ #", at + 1);
        const std::size_t end = format.find_first_not_of("hl", lengthStart);
        if (end == std::string_view::npos) {
            return false;
        }
        const std::string_view length = format.substr(lengthStart, end - lengthStart);
        const char conversion = format[end];
        at = end + 1;
        if (conversion == '%' && length.empty()) {
            continue;
        }
        Takes takes = Takes::other;
        if (conversion == 's' && length.empty()) {
            takes = Takes::text;
        } else if (conversion == 'u' || conversion == 'X' || conversion == 'x') {
            takes = length.empty()   ? Takes::word
                    : length == "hh" ? Takes::smallNumber
                    : length == "l"  ? Takes::number
                    : length == "ll" ? Takes::longNumber
                                     : Takes::other;
        }
        if (takes == Takes::other || argument == arguments.end() || *argument++ != takes) {
            return false;
        }
    }
    return argument == arguments.end();
}

// An entry of the catalogue that has been checked against the arguments `Arguments`.
template <class... Arguments>
struct Checked {
    // Not a constant expression, so the call does not build, when the entry's format and the
    // arguments differ.
    consteval Checked(const LogEntry& checked) : entry(checked) {
        if (!Fits(checked.format, {TakesOf<Arguments>()...})) {
            throw "the log line's format does not take these arguments";
        }
    }
    const LogEntry& entry;
};

}  // namespace LogFormat

// Opens (and truncates) the log file under the user's documents folder, trying the fallback
// names Veilora.log0 to Veilora.log4 when it cannot be opened. A log that was open before is
// closed first. Without a file every later line is dropped.
void OpenLog();

// Writes the line of `category` and the message, then a newline, and flushes. Never fails
// visibly.
void WriteLog(const char* category, const char* format, ...) VEILORA_PRINTF_FORMAT(2, 3);

// Writes the line of a catalogue entry that fills in nothing: its text as it stands.
void WriteLog(const LogEntry& line);

// Writes the line of a catalogue entry, filled in with `arguments`.
template <class... Arguments>
requires(sizeof...(Arguments) >
         0) void WriteLog(std::type_identity_t<LogFormat::Checked<Arguments...>> line,
                          Arguments... arguments) {
    WriteLog(line.entry.category, line.entry.format, arguments...);
}

}  // namespace Plugin
