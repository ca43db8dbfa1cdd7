/*
 * Keeps a locked count of running operations; the wait samples it and sleeps with the lock
 * released, so that Release can get in between samples.
 */
#include "core/reference.h"

namespace Plugin {

void Reference::Acquire() {
    platform::ScopedLock held(lock);
    ++count;
}

void Reference::Release() {
    platform::ScopedLock held(lock);
    --count;
}

void Reference::WaitUntilIdle() {
    for (;;) {
        std::int32_t inUse;
        {
            platform::ScopedLock held(lock);
            inUse = count;
        }
        if (inUse == 0) {
            return;
        }
        platform::SleepMilliseconds(10);
    }
}

}  // namespace Plugin
