#include "core/game_choice_log.h"

#include "core/log.h"

namespace Plugin {
namespace {

void LogMismatch(const char* fact) {
    WriteLog("ERROR", "%s%s.", executableMismatchStart, fact);
}

void LogOffsetMismatch(const GameChoice& choice, const char* kind, const char* flag) {
    if (choice.sectionName[0] == '\0') {
        WriteLog("ERROR", "%sthe %s offset 0x%08X lies in no section of its image.",
                 executableMismatchStart, kind, static_cast<unsigned>(choice.offset));
    } else {
        WriteLog("ERROR",
                 "%sthe %s offset 0x%08X lies in the section \"%s\", which has no %s flag.",
                 executableMismatchStart, kind, static_cast<unsigned>(choice.offset),
                 choice.sectionName, flag);
    }
}

}  // namespace

void LogChosenExecutable(const GameChoice& choice) {
    if (choice.table != GameChoice::Table::Bound) {
        return;
    }
    if (choice.kind == GameChoice::Kind::Steam) {
        WriteLog("PLUGIN",
                 "Game executable of runtime 1.5.97 found: the Steam executable (it has a section "
                 "\"%s\").",
                 choice.sectionName);
    } else {
        WriteLog("PLUGIN", "Game executable of runtime 1.5.97 found: a normal executable.");
    }
}

void LogExecutableMismatch(const GameChoice& choice) {
    if (choice.table != GameChoice::Table::None) {
        return;
    }
    switch (choice.mismatch) {
        case GameChoice::Mismatch::None:
            return;
        case GameChoice::Mismatch::NotAnExecutable:
            return LogMismatch("the main program is no 64-bit Windows executable");
        case GameChoice::Mismatch::HeadersOutsideImage:
            return LogMismatch("its headers reach past its image");
        case GameChoice::Mismatch::NoVersionResource:
            return LogMismatch("it has no version resource");
        case GameChoice::Mismatch::VersionOutsideImage:
            return LogMismatch("its version resource lies outside its image");
        case GameChoice::Mismatch::NoProductVersion:
            return LogMismatch("its version resource has no ProductVersion text in 040904B0");
        case GameChoice::Mismatch::ProductVersion:
            return WriteLog("ERROR", "%sits ProductVersion text is \"%s\".",
                            executableMismatchStart, choice.versionText);
        case GameChoice::Mismatch::Kind:
            return WriteLog("ERROR", "%sit has a section \"%s\" (%s).", executableMismatchStart,
                            choice.sectionName,
                            choice.kind == GameChoice::Kind::Packed ? "a packed executable"
                                                                    : "the Windows Store build");
        case GameChoice::Mismatch::CodeOffset:
            return LogOffsetMismatch(choice, "code", "execute");
        case GameChoice::Mismatch::DataOffset:
            return LogOffsetMismatch(choice, "data", "write");
    }
}

}  // namespace Plugin
