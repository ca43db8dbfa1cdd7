// The plug-in's log file: one line per report, flushed at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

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

}  // namespace LogLine

// Opens (and truncates) the log file under the user's documents folder, trying the fallback
// names Veilora.log0 to Veilora.log4 when it cannot be opened. A log that was open before is
// closed first. Without a file every later line is dropped.
void OpenLog();

// Writes the line of `category` and the message, then a newline, and flushes. Never fails
// visibly.
void WriteLog(const char* category, const char* format, ...) VEILORA_PRINTF_FORMAT(2, 3);

}  // namespace Plugin
