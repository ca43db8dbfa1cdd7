#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/option.h"
#include "core/log.h"
#include "tests/support/ini_text.h"
#include "tests/support/test_environment.h"

namespace {

// Counts down the non-throwing single-object allocations; the one that reaches zero fails.
std::atomic<int> allocationsUntilFailure{0};

}  // namespace

// The plug-in allocates its options and their values this way and nothing else in this
// program does, so the count picks one of them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (allocationsUntilFailure.load() > 0 && --allocationsUntilFailure == 0) {
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

using Plugin::Config;

// Fails the `count`-th non-throwing allocation made during its scope.
class FailingAllocation {
public:
    explicit FailingAllocation(int count) { allocationsUntilFailure = count; }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    ~FailingAllocation() { allocationsUntilFailure = 0; }
};

// Each registered option is allocated, then its value: option n (from 1) is allocation 2n - 1.
const int tableOptions = static_cast<int>(test::OptionCount());
const test::PlayerSection& lastSection = test::PlayerSections().back();

struct FailureCase {
    int allocation;
    std::string section;
    std::string key;
    bool optionMissing;  // else the option is there without a value
};

TEST(AllocationFailure, LeavesAHoleThatLookupsAndTheCompletenessCheckReport) {
    const FailureCase cases[] = {
        {1, "Tavrel", "Start", true},
        {2, "Tavrel", "Start", false},
        {2 * tableOptions - 1, lastSection.name, lastSection.options.back().key, true},
        {2 * tableOptions + 1, "Custom", "1", true},
        {2 * tableOptions + 2, "Custom", "1", false},
    };
    for (const FailureCase& c : cases) {
        const std::string what =
            c.section + ":" + c.key + " at allocation " + std::to_string(c.allocation);
        test::TestEnvironment environment;
        environment.WriteIni("[Custom]\n1 = A\n2 = B\n");
        Plugin::OpenLog();
        {
            FailingAllocation failing(c.allocation);
            Config config;

            EXPECT_FALSE(config.IsComplete()) << what;
            try {
                Config::Option& option = config.GetOption(c.section, c.key);
                EXPECT_FALSE(c.optionMissing) << what;
                EXPECT_EQ(option.value, nullptr) << what;
                config.GetString(c.section, c.key);
                ADD_FAILURE() << what << ": a value was read";
            } catch (const Config::OptionError& error) {
                EXPECT_TRUE(c.optionMissing) << what;
                EXPECT_EQ(error.what(), "Null option: " + c.key) << what;
            } catch (const Config::Option::TypeError& error) {
                EXPECT_FALSE(c.optionMissing) << what;
                EXPECT_STREQ(error.what(), "Invalid option type.") << what;
            }
            // Everything else loads as usual, custom elements after the hole included.
            EXPECT_EQ(config.GetString("Tavrel", "End"), "PlayerAnimationEnding") << what;
            EXPECT_EQ(config.GetString("Custom", "2"), "B") << what;
        }

        // The hole is skipped without a report.
        auto reported = test::DefaultSections();
        for (test::IniSection& section : reported) {
            if (section.name == c.section) {
                std::erase_if(section.keys,
                              [&](const auto& entry) { return entry.first == c.key; });
            }
        }
        EXPECT_EQ(environment.LogMessages(), test::NotFoundMessages(reported)) << what;
    }
}

}  // namespace
