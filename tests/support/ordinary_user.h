// Permissions as a player meets them. Tests run as root, whom every permission lets through:
// the work runs in a child process that has dropped to the user `nobody`, while root owns what
// the player does not. Natively only: wine runs as root, and its folders are root's.
#pragma once

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace test {

class OrdinaryUser {
public:
    OrdinaryUser() {
        if (::geteuid() == 0) {
            if (const passwd* nobody = ::getpwnam("nobody")) {
                user = nobody->pw_uid;
                group = nobody->pw_gid;
            }
        }
    }

    // Whether this process is root and there is such a user to run as.
    bool Exists() const { return user != 0; }

    // Makes the user own `path`, and everything below it.
    void Own(const std::filesystem::path& path) const { Give(path, user, group); }
    // Makes root own `path`.
    static void GiveToRoot(const std::filesystem::path& path) { Give(path, 0, 0); }

    // Runs `work` as the user in a child process, which ends with it: true when it ran to its
    // end. The child shares nothing with this process afterwards: what it did is looked at in
    // the files it left.
    bool Run(const std::function<void()>& work) const {
        const pid_t child = ::fork();
        if (child == 0) {
            const bool dropped =
                ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0;
            if (dropped) {
                work();
            }
            std::_Exit(dropped ? 0 : 1);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

private:
    static void Give(const std::filesystem::path& path, uid_t owner, gid_t ownerGroup) {
        static_cast<void>(::lchown(path.c_str(), owner, ownerGroup));
        if (std::filesystem::is_directory(path) && !std::filesystem::is_symlink(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
                static_cast<void>(::lchown(entry.path().c_str(), owner, ownerGroup));
            }
        }
    }

    uid_t user = 0;
    gid_t group = 0;
};

}  // namespace test
#endif
