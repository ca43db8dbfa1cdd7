// Writing the INI file back through the file itself, so that a mod manager's hard link or
// symbolic link to it, and its permissions, stay as they are. A write that fails halfway never
// leaves the player's text cut short: it is kept in a copy beside the file until the new text
// is written and checked, and put back from there on any failure. What another program saved
// since the file was read and before the write began is never written over. A save that lands
// while it writes is found when the file is read back, and named in the log: the file is left
// as it is where it holds that program's text, and the player's text is put back where it holds
// this write's text cut short.
#pragma once

#include <optional>
#include <string>

namespace Plugin::Ini {

// Replaces what the file at `path` held when it was read, `before` (none when there was no
// file), with `after`. Every failure is logged, with the file left as it was where that can be
// done, and with the place of the player's text where it cannot. Memory running out throws
// before anything is made or changed: no allocation is made once the copy is there.
void WriteBack(const std::string& path, const std::optional<std::string>& before,
               const std::string& after);

}  // namespace Plugin::Ini
