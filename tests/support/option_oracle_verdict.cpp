// Linked into every unit-test program but the oracle's own: while the oracle of the options and
// the plug-in's option table differ, the program's tests are skipped, not failed, and
// OptionOracle.* alone fails, saying what to write.
#include <gtest/gtest.h>

#include "tests/support/option_oracle.h"

namespace {

class OptionOracleVerdict : public testing::Environment {
public:
    void SetUp() override {
        if (!test::OracleDifferences().empty()) {
            GTEST_SKIP() << test::staleOracleSkip << "; OptionOracle.* says what to write";
        }
    }
};

const testing::Environment* const verdict =
    testing::AddGlobalTestEnvironment(new OptionOracleVerdict);

}  // namespace
