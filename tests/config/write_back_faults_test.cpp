// The write-back when the system fails it where no file placement can: memory runs out, or the
// copy of the player's text cannot be removed. Its own program: it replaces the allocation
// functions, and natively the C library's remove(), which refuses the copy when asked to (on
// Windows another program holds the copy instead).
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "core/log.h"
#include "tests/config/write_back_texts.h"
#include "tests/support/ini_text.h"
#include "tests/support/test_environment.h"

#ifdef _WIN32
#include <share.h>

#include "host/platform.h"
#else
#include <dlfcn.h>
#endif

namespace {

// Throwing allocations: counted while `counting`; the one that brings `untilFailure` to zero
// fails.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
std::atomic<int> untilFailure{0};

void* Allocate(std::size_t size) {
    if (counting.load()) {
        ++allocations;
    }
    if (untilFailure.load() > 0 && --untilFailure == 0) {
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

#ifndef _WIN32
std::atomic<bool> copyRemovalRefused{false};
#endif

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = Allocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}

// Every form of delete frees to the C library: tests/support/malloc_deletes.cpp.

#ifndef _WIN32
// As a folder that lets files be made in it but not deleted.
extern "C" int remove(const char* path) noexcept {
    if (copyRemovalRefused.load() && std::string_view(path).ends_with(".backup")) {
        errno = EACCES;
        return -1;
    }
    static const auto real = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_NEXT, "remove"));
    return real(path);
}
#endif

namespace {

namespace fs = std::filesystem;
using Plugin::Config;

// The names in the file's folder.
std::vector<std::string> NamesBeside(const test::TestEnvironment& environment) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(environment.IniPath().parent_path())) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Each throwing allocation of a start that adds a key fails in turn, from the last one back to
// the first one made before the write-back: each of those leaves the player's file as it was, no
// copy beside it to block a later write, and a line that says so. (Further back, memory runs out
// while the file is read, which stops the start as before.) One environment serves every start,
// so that each makes the same allocations as the one counted.
TEST(IniWriteBackFaults, MemoryRunningOutLeavesNoCopyAndTheFileAsItWas) {
    test::TestEnvironment environment;
    const std::string file = test::PlayersFile();
    const std::string path = Config::GetConfigFilePath();
    // A start with the allocation `failing` of its configuration failed (none for 0); the count
    // of those it made.
    const auto start = [&](int failing) {
        environment.WriteIni(file);
        Plugin::OpenLog();
        allocations = 0;
        counting = true;
        untilFailure = failing;
        try {
            Config config;
        } catch (const std::bad_alloc&) {
        }
        untilFailure = 0;
        counting = false;
        return allocations.load();
    };
    // The first start also makes what lasts for the process.
    start(0);
    const int total = start(0);
    ASSERT_TRUE(environment.ReadIni() == test::WithEnd(file));
    ASSERT_GT(total, 0);

    int additionsLost = 0;
    for (int failing = total; failing > 0; --failing) {
        start(failing);
        EXPECT_TRUE(environment.ReadIni() == file) << "allocation " << failing << " left\n"
                                                   << environment.ReadIni();
        EXPECT_EQ(NamesBeside(environment), std::vector<std::string>{"Veilora.ini"})
            << "allocation " << failing;
        fs::remove_all(environment.IniPath().string() + ".backup");
        const std::vector<std::string> log = environment.LogMessages();
        if (log.empty() || log.back() != test::OutOfMemoryMessage(path)) {
            break;
        }
        EXPECT_EQ(log, (std::vector<std::string>{test::endNotFound, log.back()}))
            << "allocation " << failing;
        ++additionsLost;
    }
    // The additions, their encoding and the write-back itself allocate.
    EXPECT_GE(additionsLost, 3);
}

// A copy left beside the file that holds nothing the file lacks, and that cannot be removed,
// neither before the write nor after it: the write goes on, and the copy is named once. At the
// next write it is judged as any copy left there.
TEST(IniWriteBackFaults, ACopyThatCannotBeRemovedIsNamedAndBlocksNothing) {
    test::TestEnvironment environment;
    const std::string file = test::PlayersFile();
    environment.WriteIni(file);
    const fs::path copy = environment.IniPath().string() + ".backup";
    test::WriteFile(copy, file);
    Plugin::OpenLog();
    {
#ifdef _WIN32
        // Held open by another program, shared for reading and writing but not for deleting.
        const platform::File holder(::_fsopen(copy.string().c_str(), "rb", _SH_DENYNO));
        ASSERT_TRUE(holder);
#else
        copyRemovalRefused = true;
#endif
        Config config;
#ifndef _WIN32
        copyRemovalRefused = false;
#endif
    }
    const std::string path = Config::GetConfigFilePath();
    EXPECT_EQ(environment.LogMessages(),
              (std::vector<std::string>{test::endNotFound, test::CopyNotRemovedMessage(path)}));
    EXPECT_TRUE(environment.ReadIni() == test::WithEnd(file)) << environment.ReadIni();
    EXPECT_TRUE(test::ReadFile(copy) == file);
}

}  // namespace
