#include "core/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <span>

#include "host/folders.h"
#include "host/platform.h"

namespace Plugin {
namespace {

constexpr std::size_t lineBufferSize = 8192;

// The one log of the process: its file, the buffer each line is built in, and the lock that
// keeps lines of different threads apart.
struct LogFile {
    platform::CriticalSection lineLock;
    platform::File file;
    char line[lineBufferSize];
};

LogFile& TheLog() {
    static LogFile log;
    return log;
}

platform::File OpenFirstAvailable(const char* path) {
    if (platform::File file = platform::OpenExclusiveTextWriter(path)) {
        return file;
    }
    char fallback[platform::maxPath + 8];
    for (int digit = 0; digit < 5; ++digit) {
        std::snprintf(fallback, sizeof fallback, "%s%d", path, digit);
        if (platform::File file = platform::OpenExclusiveTextWriter(fallback)) {
            return file;
        }
    }
    return nullptr;
}

platform::File OpenLogFile() {
    char path[platform::maxPath] = {};
    const std::int32_t result =
        platform::GetFolderPath(platform::documentsFolder | platform::createFolderFlag, path);
    if (result < 0) {
        std::printf("SHGetFolderPath %08X failed (result = %08X lasterr = %08X)\n",
                    static_cast<unsigned>(platform::documentsFolder), static_cast<unsigned>(result),
                    static_cast<unsigned>(platform::LastError()));
        return nullptr;
    }
    // A documents folder too long for the log's path gets no log rather than a cut path.
    const std::size_t folderLength = std::strlen(path);
    const std::size_t logPathSize = std::strlen(logPath) + 1;
    if (folderLength + logPathSize > sizeof path) {
        return nullptr;
    }
    std::memcpy(path + folderLength, logPath, logPathSize);
    platform::CreateFoldersOnPath(path);
    return OpenFirstAvailable(path);
}

}  // namespace

void OpenLog() {
    LogFile& log = TheLog();
    platform::ScopedLock lock(log.lineLock);
    // The file we held must not stand in the way of opening it again.
    log.file.reset();
    log.file = OpenLogFile();
}

void WriteLog(const char* category, const char* format, ...) {
    const std::time_t now = std::time(nullptr);
    char timeText[32] = "";
    std::tm local{};
    if (platform::ToLocalTime(now, local)) {
        std::strftime(timeText, sizeof timeText, LogLine::timeFormat, &local);
    }

    LogFile& log = TheLog();
    platform::ScopedLock lock(log.lineLock);
    // The message is formatted into the line itself, behind its time and category: a line
    // allocates nothing, so that the one saying memory ran out reaches the file too. A line
    // longer than the buffer is cut; the log goes on.
    const std::size_t prefixLength = LogLine::Build(log.line, {timeText, category, ""});
    const std::span<char> room = std::span(log.line).subspan(prefixLength);
    std::va_list arguments;
    va_start(arguments, format);
    const int count = std::vsnprintf(room.data(), room.size(), format, arguments);
    va_end(arguments);
    if (count <= 0 || !log.file) {
        return;
    }
    const std::size_t lineLength =
        prefixLength + std::min(static_cast<std::size_t>(count), room.size() - 1);
    // The line, then its newline, each flushed at once: the file holds every line the moment it
    // is written, for a player who follows it while playing and for a game that crashes right
    // after.
    std::fwrite(log.line, 1, lineLength, log.file.get());
    std::fflush(log.file.get());
    std::fputs("\n", log.file.get());
    std::fflush(log.file.get());
}

void WriteLog(const LogEntry& line) {
    WriteLog(line.category, "%s", line.format);
}

}  // namespace Plugin
