// The permissions that keep a player's start from rewriting the INI file, each set up in the
// folders of a test environment whose every file the ordinary user owns first, then changed as
// root: what the start does, and what the check says it does, meet the same ones.
#pragma once

#ifndef _WIN32
#include <filesystem>
#include <string>

#include "core/log.h"
#include "core/log_catalogue.h"
#include "tests/support/ordinary_user.h"

namespace test {

inline void MarkReadOnly(const std::filesystem::path& file) {
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

struct WritePermissionCase {
    const char* name;
    void (*arrange)(const std::filesystem::path& ini, const std::filesystem::path& copy);
    const Plugin::LogEntry* line;  // the start's line about the file; none when it is rewritten
};

inline const WritePermissionCase writePermissionCases[] = {
    {"AllTheUsers", [](const std::filesystem::path&, const std::filesystem::path&) {}, nullptr},
    {"FileOfAnotherUser",
     [](const std::filesystem::path& ini, const std::filesystem::path&) {
         OrdinaryUser::GiveToRoot(ini);
     },
     &Plugin::logLines.configNotOpenedForWriting},
    {"FileMarkedReadOnly",
     [](const std::filesystem::path& ini, const std::filesystem::path&) { MarkReadOnly(ini); },
     &Plugin::logLines.configNotOpenedForWriting},
    {"FolderOfAnotherUser",
     [](const std::filesystem::path& ini, const std::filesystem::path&) {
         static_cast<void>(::lchown(ini.parent_path().c_str(), 0, 0));
     },
     &Plugin::logLines.configNoCopy},
    // An older copy that holds nothing the file lacks, but that only its owner may write.
    {"OlderCopyOfAnotherUser",
     [](const std::filesystem::path& ini, const std::filesystem::path& copy) {
         std::filesystem::copy_file(ini, copy);
         OrdinaryUser::GiveToRoot(copy);
     },
     &Plugin::logLines.configCopyReadOnly},
    {"OlderCopyMarkedReadOnly",
     [](const std::filesystem::path& ini, const std::filesystem::path& copy) {
         std::filesystem::copy_file(ini, copy);
         MarkReadOnly(copy);
     },
     &Plugin::logLines.configCopyReadOnly},
};

}  // namespace test
#endif
