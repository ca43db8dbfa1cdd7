// The check's report shows each of the plug-in's lines about the file as the log's catalogue
// words it: "the file" in place of the path of the copy checked, at the file's line it names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "core/log_catalogue.h"
#include "tools/veilora-sim/check/ini_scan.h"
#include "tools/veilora-sim/check/report.h"
#include "tools/veilora-sim/check/start.h"
#include "tools/veilora-sim/file_bytes.h"

namespace {

constexpr std::string_view aboutTheFile = "Configuration file %s";
constexpr std::string_view checkedPath = "/tmp/check/Data/SKSE/Plugins/Veilora.ini";
constexpr std::string_view copyPath = "/tmp/check/Data/SKSE/Plugins/Veilora.ini.copy";
constexpr std::string_view fileLine = "15";

// The line as the plug-in writes it, without its time: the checked file's path first, then the
// copy's, and the file's line for a number.
std::string Written(const Plugin::LogEntry& entry) {
    std::string text = "[" + std::string(entry.category) + "] ";
    int paths = 0;
    for (std::string_view rest = entry.format; !rest.empty();) {
        if (rest.starts_with("%s")) {
            text += paths++ == 0 ? checkedPath : copyPath;
            rest.remove_prefix(2);
        } else if (rest.starts_with("%lu")) {
            text += fileLine;
            rest.remove_prefix(3);
        } else {
            text += rest.front();
            rest.remove_prefix(1);
        }
    }
    return text;
}

// The report's first line under its heading of what Veilora logs about the file.
std::string FirstLoggedLine(const std::string& logged) {
    StartObservation seen;
    seen.active = true;
    seen.log = {logged};
    std::ostringstream report;
    WriteCheckReport(report, ScanIni("[HUD]\n"), seen, std::nullopt);
    const std::vector<std::string> lines = SplitLines(report.str());
    return lines.size() > 1 ? lines[1] : "";
}

TEST(CheckFileLines, EachLineAboutTheFileIsShownAsTheFilesWithItsLine) {
    int tried = 0;
    for (const Plugin::LogEntry& entry : Plugin::logLines.All()) {
        const std::string_view format = entry.format;
        if (!format.starts_with(aboutTheFile)) {
            continue;
        }
        ++tried;
        const std::string written = Written(entry);
        const std::string afterPath =
            written.substr(written.find(checkedPath) + checkedPath.size());
        const bool namesALine = format.find("%lu") != std::string_view::npos;
        EXPECT_EQ(FirstLoggedLine(written),
                  (namesALine ? "line " + std::string(fileLine) + ": " : "no line: ") + "the file" +
                      afterPath)
            << "the log's line [" << entry.category << "] \"" << entry.format
            << "\" (core/log_catalogue.h) is not shown as a line about the file: name its "
               "entry in fileEntries of tools/veilora-sim/check/report.cpp";
    }
    EXPECT_GT(tried, 0) << "no line of core/log_catalogue.h starts with \"" << aboutTheFile << "\"";
}

}  // namespace
