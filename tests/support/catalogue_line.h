// A line of the log's catalogue as the log shows it without its time, for what a test expects.
#pragma once

#include <cstdio>
#include <string>

#include "core/log.h"

namespace test {

// "[category] message", the message filled in with `texts` as the plug-in fills it in.
template <class... Texts>
std::string CatalogueLine(const Plugin::LogEntry& entry, const Texts&... texts) {
    std::string message = entry.format;
    if constexpr (sizeof...(Texts) > 0) {
        message.assign(8192, '\0');
        const int length = std::snprintf(message.data(), message.size(), entry.format,
                                         std::string(texts).c_str()...);
        message.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    }
    return "[" + std::string(entry.category) + "] " + message;
}

}  // namespace test
