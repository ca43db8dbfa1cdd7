// A line of the log's catalogue as a test reads it back without its time, "[category] message"
// (LogLine::WithoutTime): tests that check a line the plug-in writes take its text from the
// catalogue, so that a reworded line is changed in the catalogue and the guide alone.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <type_traits>

#include "core/log.h"
#include "core/log_catalogue.h"

namespace test {

using Plugin::logLines;

namespace detail {

inline std::string LineOf(const char* category, const std::string& message) {
    std::string line(Plugin::LogLine::categoryOpen);
    line.append(category).append(Plugin::LogLine::categoryClose).append(message);
    return line;
}

inline std::string Filled(const char* format, ...) VEILORA_PRINTF_FORMAT(1, 2);
inline std::string Filled(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    }
    va_end(arguments);
    return text;
}

}  // namespace detail

// A line that fills in nothing: its text as it stands, as the log writes it.
inline std::string Logged(const Plugin::LogEntry& line) {
    return detail::LineOf(line.category, line.format);
}

// A line filled in with `arguments`, which are held against its format as the plug-in's own
// writes are.
template <class... Arguments>
requires(sizeof...(Arguments) > 0) std::string
    Logged(std::type_identity_t<Plugin::LogFormat::Checked<Arguments...>> line,
           Arguments... arguments) {
    return detail::LineOf(line.entry.category, detail::Filled(line.entry.format, arguments...));
}

// A line of a table of cases, whose entry is chosen at run time, so that its format cannot be
// held against the texts when compiled: each text fills one "%s".
template <class... Texts>
std::string LoggedFromTable(const Plugin::LogEntry& line, const Texts&... texts) {
    return detail::LineOf(line.category,
                          detail::Filled(line.format, std::string(texts).c_str()...));
}

}  // namespace test
