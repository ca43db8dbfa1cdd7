/*
 * Decides whether a rewrite of the INI file may start, and which log line tells why not.
 * FindWriteObstacle looks at the copy's path, then the file, then its folder, and the first
 * obstacle met is the answer. WriteBack asks before it removes, opens or makes anything, and hands
 * an obstacle to LineOf for its log line. No state is kept between calls.
 */
#include "config/ini_write_obstacle.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "config/ini_left_copy.h"
#include "core/log_catalogue.h"
#include "host/platform.h"

namespace Plugin::Ini {
namespace {

// Beside the file, for as long as a write of it runs.
constexpr std::string_view copySuffix = ".backup";

struct ObstacleLine {
    WriteObstacle obstacle;
    const LogEntry* line;
};
// None has no row, which is how LineOf comes to return null for it. Every other obstacle needs
// one, since WriteBack dereferences the result unchecked.
constexpr std::array obstacleLines = {
    ObstacleLine{WriteObstacle::CopyHoldsMore, &logLines.configCopyHoldsLines},
    ObstacleLine{WriteObstacle::CopyReadOnly, &logLines.configCopyReadOnly},
    ObstacleLine{WriteObstacle::CopyNotAFile, &logLines.configCopyNotAFile},
    ObstacleLine{WriteObstacle::CopyUnreadable, &logLines.configCopyUnreadable},
    ObstacleLine{WriteObstacle::FileNotWritable, &logLines.configNotOpenedForWriting},
    ObstacleLine{WriteObstacle::FolderNotWritable, &logLines.configNoCopy},
};
// Every line is given the file's path and the copy's, and takes the first or both.
consteval bool TakeThePathsGiven() {
    using LogFormat::Takes;
    for (const ObstacleLine& entry : obstacleLines) {
        if (!LogFormat::Fits(entry.line->format, {Takes::text}) &&
            !LogFormat::Fits(entry.line->format, {Takes::text, Takes::text})) {
            return false;
        }
    }
    return true;
}
static_assert(TakeThePathsGiven());

WriteObstacle ObstacleOf(LeftCopy copy) {
    switch (copy) {
        case LeftCopy::HoldsMore:
            return WriteObstacle::CopyHoldsMore;
        case LeftCopy::ReadOnly:
            return WriteObstacle::CopyReadOnly;
        case LeftCopy::NotAFile:
            return WriteObstacle::CopyNotAFile;
        case LeftCopy::Unreadable:
            return WriteObstacle::CopyUnreadable;
        // A stale copy stops nothing: WriteBack removes it or writes over it.
        case LeftCopy::None:
        case LeftCopy::Stale:
            break;
    }
    return WriteObstacle::None;
}

// The folder that holds the file at `path`: all of it up to its last separator.
std::string FolderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    // "a/b.ini" gives "a"; a bare "b.ini" gives ".", the current folder.
    return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

}  // namespace

std::string CopyPathOf(const std::string& path) {
    return path + std::string(copySuffix);
}

WriteObstacle FindWriteObstacle(const std::string& path, std::string_view fileBytes) {
    // This must come before a write: on None, WriteBack removes whatever file has the copy's name,
    // and lines found only there would be lost.
    if (const WriteObstacle copy = ObstacleOf(FindLeftCopy(CopyPathOf(path), fileBytes));
        copy != WriteObstacle::None) {
        return copy;
    }
    if (!platform::MayWriteFile(path.c_str())) {
        return WriteObstacle::FileNotWritable;
    }
    if (!platform::MayMakeFileIn(FolderOf(path).c_str())) {
        return WriteObstacle::FolderNotWritable;
    }
    return WriteObstacle::None;
}

const LogEntry* LineOf(WriteObstacle obstacle) {
    const auto found = std::ranges::find(obstacleLines, obstacle, &ObstacleLine::obstacle);
    return found != obstacleLines.end() ? found->line : nullptr;
}

}  // namespace Plugin::Ini
