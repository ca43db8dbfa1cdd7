/*
 * Overwrites a file from its start and flushes it, with an optional process-wide hook called
 * before and after.
 */
#include <atomic>

#include "host/platform.h"

namespace platform {
namespace {

std::atomic<WriteHook> writeHook{nullptr};

void RunWriteHook(std::FILE* file, std::string_view bytes, WriteMoment moment) {
    // Loaded once, so clearing it meanwhile cannot leave a null call.
    if (const WriteHook hook = writeHook.load()) {
        hook(file, bytes, moment);
    }
}

}  // namespace

bool WriteOver(std::FILE* file, std::string_view bytes) {
    RunWriteHook(file, bytes, WriteMoment::Before);
    // Nothing is truncated: bytes past the new ones stay.
    const bool written = std::fseek(file, 0, SEEK_SET) == 0 &&
                         std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                         std::fflush(file) == 0;
    RunWriteHook(file, bytes, WriteMoment::After);
    return written;
}

void SetWriteHook(WriteHook hook) {
    writeHook.store(hook);
}

}  // namespace platform
