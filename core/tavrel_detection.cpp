#include "core/tavrel_detection.h"

#include <sstream>

namespace Plugin::Tavrel {

std::unordered_map<const TESForm*, std::uint8_t> threadMap;

namespace {

// The first word of the description, but only when something follows it.
std::string VersionWord(const char* description) {
    std::istringstream stream(description != nullptr ? description : "");
    std::string word;
    if (!(stream >> word) || stream.peek() == std::char_traits<char>::eof()) {
        return {};
    }
    return word;
}

}  // namespace

bool Detect(std::string& version) {
    threadMap.clear();
    version.clear();

    const LoadedFileTable* files = LoadedFileTable::GetSingleton();
    if (files == nullptr) {
        return false;
    }
    const LoadedFile* master = files->Find(masterFile);
    if (master == nullptr) {
        return false;
    }
    const std::uint32_t loadOrderPrefix = static_cast<std::uint32_t>(master->loadOrderIndex) << 24;
    for (std::uint8_t thread = 0; thread < threadFormIDs.size(); ++thread) {
        if (const TESForm* form = LookupForm(loadOrderPrefix | threadFormIDs[thread])) {
            // A form named by two ids keeps its first number.
            threadMap.emplace(form, thread);
        }
    }
    if (threadMap.empty()) {
        return false;
    }
    version = VersionWord(master->description);
    return true;
}

}  // namespace Plugin::Tavrel
