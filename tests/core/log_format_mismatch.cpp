// Does not build: the line fills in a text, and the call gives a number. The log's format check
// must refuse it (tests/core/CMakeLists.txt compiles this file and expects that refusal).
#include "core/log.h"
#include "core/log_catalogue.h"

void WritesANumberForAText() {
    Plugin::WriteLog(Plugin::logLines.pluginVersion, 7ul);
}
