// What keeps a start from rewriting the INI file before it writes a byte: a copy left beside it
// by an earlier write, or a file or folder it has no permission to write. Found by looking only,
// so that the start and the check, which tells a player what the start will do, decide alike.
#pragma once

#include <string>
#include <string_view>

#include "core/log.h"

namespace Plugin::Ini {

enum class WriteObstacle {
    None,
    CopyHoldsMore,      // a copy beside the file holds lines the file lacks
    CopyReadOnly,       // a stale copy the player has marked, or may not write
    CopyNotAFile,       // a folder, or anything else than a file, has the copy's name
    CopyUnreadable,     // a copy that cannot be compared with the file
    FileNotWritable,    // no permission to write the file
    FolderNotWritable,  // no permission to make the copy beside the file
};

// Where a write of the file at `path` keeps the player's text while it runs.
std::string CopyPathOf(const std::string& path);

// What stands in the way of rewriting the file at `path`, which holds `fileBytes`, in the order
// a start meets it. Nothing is opened for writing, made, changed or removed.
WriteObstacle FindWriteObstacle(const std::string& path, std::string_view fileBytes);

// The log's line for an obstacle, null for None. It fills in the file's path, then the copy's
// where it names the copy.
const LogEntry* LineOf(WriteObstacle obstacle);

}  // namespace Plugin::Ini
