/*
 * Runs one check from start to end: it reads the player's file once, plays a start of the plug-in
 * on a copy in scratch folders, scans the same bytes for line numbers, and reports on both. Since
 * copy and scan share one read, a later change to the file cannot make them disagree.
 */
#include "tools/veilora-sim/check/command.h"

#include <exception>
#include <iostream>

#include "tools/veilora-sim/check/checked_file.h"
#include "tools/veilora-sim/check/ini_scan.h"
#include "tools/veilora-sim/check/report.h"
#include "tools/veilora-sim/check/scratch_folders.h"
#include "tools/veilora-sim/check/start.h"
#include "tools/veilora-sim/file_bytes.h"

int RunCheck(const CheckRequest& request) {
    const std::filesystem::path& file = request.file;
    try {
        const std::string bytes = ReadCheckedFile(file);
        // Asked where FILE is, before the start in the check's own folders.
        const std::optional<std::string> leftBecause = WhyTheFileIsLeft(file, bytes);
        // Must outlive the start played in it; it is destroyed when the block is left, by an
        // exception too.
        const ScratchFolders scratch;
        WriteFileBytes(scratch.Get().IniPath(), bytes);
        const StartObservation seen = PlayStart(request.pluginPath, scratch.Get(), scratch.Shown());
        std::cout << "Checking " << file.filename().string()
                  << " as Veilora reads it when the game starts\n";
        const IniScan scan = ScanIni(bytes);
        if (scan.encoding != Plugin::Ini::Encoding::Bytes) {
            std::cout << "The file is UTF-16 text, "
                      << (scan.encoding == Plugin::Ini::Encoding::Utf16BigEndian ? "big" : "little")
                      << "-endian, with its byte-order mark: Veilora reads it as such and keeps "
                         "it so when it adds to it\n";
        }
        const int problems = WriteCheckReport(std::cout, scan, seen, leftBecause);
        // The count is not returned as it is: two problems would read as checkCannotRun.
        return problems == 0 ? checkFileValid : checkFileHasProblems;
    } catch (const std::exception& error) {
        std::cerr << "veilora-sim: " << error.what() << '\n';
        return checkCannotRun;
    }
}
