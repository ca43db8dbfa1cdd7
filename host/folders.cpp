/*
 * Each separator ends a prefix to create: "a\b\c.log" gives "a", then "a\b"; the last part is left
 * out.
 */
#include "host/folders.h"

#include <string>

#include "host/platform.h"

namespace platform {

void CreateFoldersOnPath(const char* path) {
    const std::string text(path);
    for (std::size_t at = text.find_first_of("\\/"); at != std::string::npos;
         at = text.find_first_of("\\/", at + 1)) {
        MakeDirectory(text.substr(0, at).c_str());
    }
}

}  // namespace platform
