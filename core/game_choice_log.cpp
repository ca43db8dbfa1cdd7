/*
 * Turns the result of the search for the game's executable into at most one log line. The choice's
 * table decides which function speaks: LogChosenExecutable for Bound, LogExecutableMismatch for
 * None. Each returns silently on any other table, so one choice never gets a line from both.
 */
#include "core/game_choice_log.h"

#include "core/log.h"
#include "core/log_catalogue.h"

namespace Plugin {
namespace {

unsigned Offset(const GameChoice& choice) {
    return static_cast<unsigned>(choice.offset);
}

}  // namespace

void LogChosenExecutable(const GameChoice& choice) {
    if (choice.table != GameChoice::Table::Bound) {
        return;
    }
    // Any kind other than Steam gets the normal executable's line.
    WriteLog(choice.kind == GameChoice::Kind::Steam ? logLines.steamExecutableFound
                                                    : logLines.normalExecutableFound);
}

void LogExecutableMismatch(const GameChoice& choice) {
    if (choice.table != GameChoice::Table::None) {
        return;
    }
    switch (choice.mismatch) {
        case GameChoice::Mismatch::None:
            // Without a recorded mismatch there is nothing to name, so even a missing table logs
            // nothing here.
            return;
        case GameChoice::Mismatch::NotAnExecutable:
            return WriteLog(logLines.notAnExecutable);
        case GameChoice::Mismatch::HeadersOutsideImage:
            return WriteLog(logLines.headersOutsideImage);
        case GameChoice::Mismatch::NoVersionResource:
            return WriteLog(logLines.noVersionResource);
        case GameChoice::Mismatch::VersionOutsideImage:
            return WriteLog(logLines.versionOutsideImage);
        case GameChoice::Mismatch::NoProductVersion:
            return WriteLog(logLines.noProductVersion);
        case GameChoice::Mismatch::ProductVersion:
            return WriteLog(logLines.productVersionMismatch, choice.versionText);
        case GameChoice::Mismatch::Kind:
            // Only Packed is told apart; any other kind gets the store line.
            return WriteLog(choice.kind == GameChoice::Kind::Packed ? logLines.packedExecutable
                                                                    : logLines.storeExecutable);
        case GameChoice::Mismatch::CodeOffset:
            // An empty section name means the offset fell in no section, so the line has the
            // offset alone. With a name such as ".rdata", the other line gets both offset and
            // name.
            return choice.sectionName[0] == '\0'
                       ? WriteLog(logLines.codeOffsetInNoSection, Offset(choice))
                       : WriteLog(logLines.codeOffsetNotExecutable, Offset(choice),
                                  static_cast<const char*>(choice.sectionName));
        case GameChoice::Mismatch::DataOffset:
            return choice.sectionName[0] == '\0'
                       ? WriteLog(logLines.dataOffsetInNoSection, Offset(choice))
                       : WriteLog(logLines.dataOffsetNotWritable, Offset(choice),
                                  static_cast<const char*>(choice.sectionName));
    }
}

}  // namespace Plugin
