#include "config/ini_write_back.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string_view>

#include "config/ini_write_obstacle.h"
#include "core/log.h"
#include "core/log_catalogue.h"
#include "host/folders.h"
#include "host/platform.h"

namespace Plugin::Ini {
namespace {

// What an open file holds, read back against the bytes meant to be in it.
enum class Found {
    Same,       // exactly those bytes
    CutShort,   // only their start, or nothing
    Other,      // anything else
    Unreadable  // the system failed the read
};

// Reads the open file from its start to its end in pieces, handing each to `take` with its
// offset, into a buffer of its own; the size read, or none when the system failed the read. Read
// to the end it finds, not to a size told first, which another program may change meanwhile.
template <class Take>
std::optional<std::size_t> ReadPieces(std::FILE* file, Take take) {
    // A failed write before leaves its mark on the stream; only this read's counts.
    std::clearerr(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        return std::nullopt;
    }
    char piece[4096];
    for (std::size_t offset = 0;;) {
        const std::size_t read = std::fread(piece, 1, sizeof piece, file);
        take(std::string_view(piece, read), offset);
        offset += read;
        if (read < sizeof piece) {
            return std::ferror(file) != 0 ? std::nullopt : std::optional(offset);
        }
    }
}

Found ReadBack(std::FILE* file, std::string_view bytes) {
    bool theirStart = true;
    const std::optional<std::size_t> size =
        ReadPieces(file, [&](std::string_view piece, std::size_t offset) {
            theirStart = theirStart && offset + piece.size() <= bytes.size() &&
                         piece == bytes.substr(offset, piece.size());
        });
    if (!size) {
        return Found::Unreadable;
    }
    if (!theirStart) {
        return Found::Other;
    }
    return *size == bytes.size() ? Found::Same : Found::CutShort;
}

// Whether the open file holds what writing `after` over `before` leaves when the write stops
// at some byte k: the first k bytes of `after`, then those of `before` from k on (Same). Anything
// else is another program's.
Found ReadBackPartialWrite(std::FILE* file, std::string_view before, std::string_view after) {
    // Bytes [0, afterPrefix) are those of `after`; bytes [beforeFrom, size) those of `before`.
    std::size_t afterPrefix = 0;
    std::size_t beforeFrom = 0;
    const std::optional<std::size_t> size =
        ReadPieces(file, [&](std::string_view piece, std::size_t offset) {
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
    if (!size) {
        return Found::Unreadable;
    }
    if (*size < before.size() || *size > std::max(before.size(), after.size())) {
        return Found::Other;
    }
    const bool partial = *size == before.size() ? beforeFrom <= afterPrefix : afterPrefix == *size;
    return partial ? Found::Same : Found::Other;
}

// Writes `bytes` over the open file, which held no more of them, and reads them back. Allocates
// nothing.
Found WriteAndReadBack(std::FILE* file, std::string_view bytes) {
    return platform::WriteOver(file, bytes) ? ReadBack(file, bytes) : Found::Unreadable;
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

// Another program's write landed between the check of the file and the end of the write: its
// text is in the file, maybe with some of the plug-in's.
void ReportWrittenMeanwhile(const std::string& path) {
    WriteLog(logLines.configWrittenMeanwhile, path.c_str());
}

void ReportNotCheckedBack(const std::string& path) {
    WriteLog(logLines.configNotCheckedBack, path.c_str());
}

// Reads back a text the system wrote whole. True when another program cut it short since, for
// the caller to mend; otherwise what was found is logged where it needs a line, and nothing is
// left to do.
bool CutShortOnceWritten(std::FILE* file, const std::string& path, std::string_view written) {
    switch (ReadBack(file, written)) {
        case Found::Same:
            return false;
        case Found::Other:
            ReportWrittenMeanwhile(path);
            return false;
        case Found::Unreadable:
            ReportNotCheckedBack(path);
            return false;
        case Found::CutShort:
            return true;
    }
    return false;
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

    // The player's text is nowhere else: the log says where it is.
    void Keep() {
        kept = true;
        WriteLog(logLines.configNotPutBack, path.c_str(), copy.c_str());
    }

private:
    const std::string& path;
    const std::string& copy;
    bool kept = false;
};

// Creates or empties the copy and puts `bytes` in it; on failure nothing of it is left.
bool MakeCopy(const std::string& copy, std::string_view bytes) {
    bool made = false;
    if (const platform::File file = platform::OpenBinaryFile(copy.c_str(), "w+b")) {
        made = WriteAndReadBack(file.get(), bytes) == Found::Same;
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
    if (!platform::WriteOver(file.get(), after)) {
        // Only what this write made is removed: a file that holds anything else is another
        // program's.
        if (ReadBackPartialWrite(file.get(), {}, after) == Found::Other) {
            ReportWrittenMeanwhile(path);
            return;
        }
        file.reset();
        platform::RemoveFile(path.c_str());
        ReportNotWritten(path);
        return;
    }
    if (!CutShortOnceWritten(file.get(), path, after)) {
        return;
    }
    // Another program cut the text once it was written: the file it leaves is Veilora's, with a
    // last line cut that the next start would keep as the player's.
    file.reset();
    platform::RemoveFile(path.c_str());
    WriteLog(logLines.configNewFileCutMeanwhile, path.c_str());
}

// Makes the open file hold exactly the player's text, `before`, again, and reads it back:
// Same once it does. Allocates nothing.
Found PutBack(std::FILE* file, std::string_view before) {
    return platform::WriteOver(file, before) && platform::CutTo(file, before.size())
               ? ReadBack(file, before)
               : Found::Unreadable;
}

// Whether a read-back of the rewritten file found what Veilora left there. Otherwise another
// program wrote it meanwhile, or it cannot be read and the copy is the player's text's last
// place: said so, and nothing is left to do.
bool FoundAsLeft(Found found, const std::string& path, WriteCopy& made) {
    switch (found) {
        case Found::Same:
            return true;
        case Found::CutShort:
        case Found::Other:
            ReportWrittenMeanwhile(path);
            return false;
        case Found::Unreadable:
            made.Keep();
            return false;
    }
    return false;
}

// Once the copy is made and the file is found as it was read, nothing here allocates.
void Rewrite(std::FILE* file, const std::string& path, const std::string& copy,
             std::string_view before, std::string_view after) {
    WriteCopy made(path, copy);
    switch (ReadBack(file, before)) {
        case Found::Same:
            break;
        case Found::CutShort:
        case Found::Other:
            ReportChanged(path);
            return;
        case Found::Unreadable:
            WriteLog(logLines.configNotReadAgain, path.c_str());
            return;
    }
    // The new text is the old one with lines added, never shorter: written from the start, it
    // replaces every old byte, so the file is not cut, which could only cut off or fill up
    // what another program wrote meanwhile.
    const bool written = platform::WriteOver(file, after);
    if (written) {
        // Another program that cut Veilora's text lost its own save either way, and the cut
        // file would lose the player's last lines: they are put back below.
        if (!CutShortOnceWritten(file, path, after)) {
            return;
        }
    } else {
        // The system failed the write, which left part of the new text over the old one,
        // unless another program wrote meanwhile.
        if (!FoundAsLeft(ReadBackPartialWrite(file, before, after), path, made)) {
            return;
        }
    }
    if (!FoundAsLeft(PutBack(file, before), path, made)) {
        return;
    }
    if (written) {
        WriteLog(logLines.configCutMeanwhile, path.c_str());
    } else {
        ReportNotWritten(path);
    }
}

}  // namespace

void WriteBack(const std::string& path, const std::optional<std::string>& before,
               const std::string& after) {
    if (!before) {
        WriteNewFile(path, after);
        return;
    }
    const std::string copy = CopyPathOf(path);
    if (const WriteObstacle obstacle = FindWriteObstacle(path, *before);
        obstacle != WriteObstacle::None) {
        const LogEntry& line = *LineOf(obstacle);
        // Its format is checked to take the two texts, or the first.
        WriteLog(line.category, line.format, path.c_str(), copy.c_str());
        return;
    }
    // What is left there is a copy of nothing the file lacks; where it cannot go, the new copy
    // is written over it.
    platform::RemoveFile(copy.c_str());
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
