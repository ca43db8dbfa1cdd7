/*
 * Adds a text under the lock, or finds its stored copy.
 */
#include "sim/string_pool.h"

namespace sim {

const char* StringPool::Intern(std::string_view text) {
    const std::lock_guard lock(mutex);
    return texts.emplace(text).first->c_str();
}

}  // namespace sim
