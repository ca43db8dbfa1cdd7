#include "config/ini_write_back.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string_view>

#include "config/ini_left_copy.h"
#include "config/ini_read.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "host/folders.h"
#include "host/platform.h"

namespace Plugin::Ini {
namespace {

// Beside the file, for as long as a write of it runs.
constexpr std::string_view copySuffix = ".backup";

enum class Match { Same, Differs, Unreadable };

// Reads the first `size` bytes of the open file in pieces, handing each to `take` with its
// offset, into a buffer of its own; false when they cannot all be read.
template <class Take>
bool ReadPieces(std::FILE* file, std::size_t size, Take take) {
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        return false;
    }
    char piece[4096];
    for (std::size_t offset = 0; offset < size;) {
        const std::size_t wanted = std::min(sizeof piece, size - offset);
        if (std::fread(piece, 1, wanted, file) != wanted) {
            return false;
        }
        take(std::string_view(piece, wanted), offset);
        offset += wanted;
    }
    return true;
}

// Whether the open file reads, as ReadWhole reads it, as exactly `bytes`.
Match Compare(std::FILE* file, std::string_view bytes) {
    const std::optional<std::size_t> found = SizeOf(file);
    if (!found) {
        return Match::Unreadable;
    }
    const std::size_t size = *found;
    if (size != bytes.size()) {
        return Match::Differs;
    }
    bool same = true;
    const bool read = ReadPieces(file, size, [&](std::string_view piece, std::size_t offset) {
        same = same && piece == bytes.substr(offset, piece.size());
    });
    return !read ? Match::Unreadable : same ? Match::Same : Match::Differs;
}

// Whether the open file holds what writing `after` over `before` leaves when the write stops
// at some byte k: the first k bytes of `after`, then those of `before` from k on. Anything else
// is another program's.
Match CompareWithPartialWrite(std::FILE* file, std::string_view before, std::string_view after) {
    const std::optional<std::size_t> found = SizeOf(file);
    if (!found) {
        return Match::Unreadable;
    }
    const std::size_t size = *found;
    if (size < before.size() || size > std::max(before.size(), after.size())) {
        return Match::Differs;
    }
    // Bytes [0, afterPrefix) are those of `after`; bytes [beforeFrom, size) those of `before`.
    std::size_t afterPrefix = 0;
    std::size_t beforeFrom = 0;
    const bool read = ReadPieces(file, size, [&](std::string_view piece, std::size_t offset) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const std::size_t at = offset + i;
            if (afterPrefix == at && at < after.size() && piece[i] == after[at]) {
                afterPrefix = at + 1;
            }
            if (at < before.size() && piece[i] != before[at]) {
                beforeFrom = at + 1;
            }
        }
    });
    if (!read) {
        return Match::Unreadable;
    }
    const bool partial = size == before.size() ? beforeFrom <= afterPrefix : afterPrefix == size;
    return partial ? Match::Same : Match::Differs;
}

// Writes `bytes` over the open file, which held no more of them, and reads them back. A write
// that stops short is Unreadable too: what it left is not known, and is looked at next.
// Allocates nothing.
Match WriteAndCheck(std::FILE* file, std::string_view bytes) {
    return platform::WriteOver(file, bytes) ? Compare(file, bytes) : Match::Unreadable;
}

// Makes the open file hold exactly `bytes` again after a write of more of them stopped
// halfway, and reads them back, as WriteAndCheck does. Allocates nothing.
Match PutBack(std::FILE* file, std::string_view bytes) {
    return platform::WriteOver(file, bytes) && platform::CutTo(file, bytes.size())
               ? Compare(file, bytes)
               : Match::Unreadable;
}

void ReportNotOpened(const std::string& path) {
    WriteLog(logLines.configNotOpenedForWriting, path.c_str());
}

void ReportNotWritten(const std::string& path) {
    WriteLog(logLines.configNotWritten, path.c_str());
}

void ReportChanged(const std::string& path) {
    WriteLog(logLines.configChanged, path.c_str());
}

// Another program's save landed between the check of the file and the end of the write: its
// text and the plug-in's may both be in the file, in any mix.
void ReportWrittenMeanwhile(const std::string& path) {
    WriteLog(logLines.configWrittenMeanwhile, path.c_str());
}

// Writes `bytes` and reads them back: true when that is the end of the write, the file holding
// them or, said so, another program's text as well; false when the write itself failed.
bool WroteAndCheckedIt(std::FILE* file, const std::string& path, std::string_view bytes) {
    switch (WriteAndCheck(file, bytes)) {
        case Match::Same:
            return true;
        case Match::Differs:
            ReportWrittenMeanwhile(path);
            return true;
        case Match::Unreadable:
            break;
    }
    return false;
}

void ReportLeftCopy(LeftCopy found, const std::string& path, const std::string& copy) {
    switch (found) {
        case LeftCopy::HoldsMore:
            WriteLog(logLines.configCopyHoldsLines, path.c_str(), copy.c_str());
            break;
        case LeftCopy::NotAFile:
            WriteLog(logLines.configCopyNotAFile, path.c_str(), copy.c_str());
            break;
        case LeftCopy::ReadOnly:
            WriteLog(logLines.configCopyReadOnly, path.c_str(), copy.c_str());
            break;
        case LeftCopy::Unreadable:
            WriteLog(logLines.configCopyUnreadable, path.c_str(), copy.c_str());
            break;
        case LeftCopy::None:
            break;
    }
}

// The copy of the player's text for one write, removed when the write is over unless it is
// kept as the last place of that text.
class WriteCopy {
public:
    WriteCopy(const std::string& path, const std::string& copy) : path(path), copy(copy) {}
    WriteCopy(const WriteCopy&) = delete;
    WriteCopy& operator=(const WriteCopy&) = delete;
    ~WriteCopy() {
        if (!kept && !platform::RemoveFile(copy.c_str())) {
            WriteLog(logLines.configCopyNotRemoved, path.c_str(), copy.c_str());
        }
    }

    void Keep() { kept = true; }

private:
    const std::string& path;
    const std::string& copy;
    bool kept = false;
};

// Creates or empties the copy and puts `bytes` in it; on failure nothing of it is left.
bool MakeCopy(const std::string& copy, std::string_view bytes) {
    bool made = false;
    if (const platform::File file = platform::OpenBinaryFile(copy.c_str(), "w+b")) {
        made = WriteAndCheck(file.get(), bytes) == Match::Same;
    }
    if (!made) {
        platform::RemoveFile(copy.c_str());
    }
    return made;
}

void WriteNewFile(const std::string& path, const std::string& after) {
    platform::CreateFoldersOnPath(path.c_str());
    platform::File file = platform::CreateNewFile(path.c_str());
    if (!file) {
        if (platform::PathExists(path.c_str())) {
            ReportChanged(path);
        } else {
            ReportNotOpened(path);
        }
        return;
    }
    if (WroteAndCheckedIt(file.get(), path, after)) {
        return;
    }
    // Only what this write made is removed: a file that holds anything else is another
    // program's.
    if (CompareWithPartialWrite(file.get(), {}, after) == Match::Differs) {
        ReportWrittenMeanwhile(path);
        return;
    }
    file.reset();
    platform::RemoveFile(path.c_str());
    ReportNotWritten(path);
}

// Once the copy is made and the file is found as it was read, nothing here allocates.
void Rewrite(std::FILE* file, const std::string& path, const std::string& copy,
             std::string_view before, std::string_view after) {
    WriteCopy made(path, copy);
    switch (Compare(file, before)) {
        case Match::Same:
            break;
        case Match::Differs:
            ReportChanged(path);
            return;
        case Match::Unreadable:
            ReportNotWritten(path);
            return;
    }
    // The new text is the old one with lines added, never shorter: written from the start, it
    // replaces every old byte, so the file is not cut, which could only cut off or fill up
    // what another program wrote meanwhile.
    if (WroteAndCheckedIt(file, path, after)) {
        return;
    }
    switch (CompareWithPartialWrite(file, before, after)) {
        case Match::Same:
            switch (PutBack(file, before)) {
                case Match::Same:
                    ReportNotWritten(path);
                    return;
                case Match::Differs:
                    ReportWrittenMeanwhile(path);
                    return;
                case Match::Unreadable:
                    break;
            }
            break;
        case Match::Differs:
            ReportWrittenMeanwhile(path);
            return;
        case Match::Unreadable:
            break;
    }
    made.Keep();
    WriteLog(logLines.configNotPutBack, path.c_str(), copy.c_str());
}

}  // namespace

void WriteBack(const std::string& path, const std::optional<std::string>& before,
               const std::string& after) {
    if (!before) {
        WriteNewFile(path, after);
        return;
    }
    const std::string copy = path + std::string(copySuffix);
    if (const LeftCopy found = ClearLeftCopy(copy, *before); found != LeftCopy::None) {
        ReportLeftCopy(found, path, copy);
        return;
    }
    // Opened without emptying it: until the copy is made, nothing of it changes.
    const platform::File file = platform::OpenForRewrite(path.c_str());
    if (!file) {
        ReportNotOpened(path);
        return;
    }
    if (!MakeCopy(copy, *before)) {
        WriteLog(logLines.configNoCopy, path.c_str(), copy.c_str());
        return;
    }
    Rewrite(file.get(), path, copy, *before, after);
}

}  // namespace Plugin::Ini
