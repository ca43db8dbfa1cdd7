// A copy of the INI file found beside it when a write begins: left by an earlier write that
// could not remove it, or that could not put the player's text back. Only a copy that holds
// text the file lacks may be the last place of that text; any other may go.
#pragma once

#include <string>
#include <string_view>

namespace Plugin::Ini {

enum class LeftCopy {
    None,       // nothing there
    Stale,      // a copy of nothing the file lacks, to be removed
    HoldsMore,  // lines the file lacks
    ReadOnly,   // nothing the file lacks, but read-only: the player's to delete
    NotAFile,   // a folder, or anything else that is not a plain file
    Unreadable,
};

// Looks at `copyPath` against the file's bytes as read, `fileBytes`, changing nothing: a copy
// that equals them, or whose every line they hold in the same order (the write it belonged to
// completed), is stale unless it is read-only (marked so, or the player may not write it). Lines
// are compared without their line ends, in each text's own encoding.
LeftCopy FindLeftCopy(const std::string& copyPath, std::string_view fileBytes);

}  // namespace Plugin::Ini
