// The plug-in's log file: one line per report, flushed at once.
#pragma once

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

// Opens (and truncates) the log file under the user's documents folder, trying the fallback
// names Veilora.log0 to Veilora.log4 when it cannot be opened. A log that was open before is
// closed first. Without a file every later line is dropped.
void OpenLog();

// Writes "(time) [category] message" and a newline, and flushes. Never fails visibly.
void WriteLog(const char* category, const char* format, ...) VEILORA_PRINTF_FORMAT(2, 3);

}  // namespace Plugin
