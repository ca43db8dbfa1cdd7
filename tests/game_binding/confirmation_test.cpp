// The line that says the game's objects were confirmed names what the binding waits for: a check
// added to the confirmation, or one taken out, is one the line must say.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/game_1_5_97/binding.h"
#include "tests/support/confirmed_objects.h"

namespace {

TEST(Confirmation, TheLogLineNamesWhatTheBindingConfirms) {
    std::vector<std::string> confirmed;
    for (const std::string_view name : game_1_5_97::ConfirmationNames()) {
        confirmed.emplace_back(name);
    }
    EXPECT_EQ(test::ConfirmedObjects(), confirmed)
        << "core/log_catalogue.h's gameObjectsConfirmed must name, in order, the confirmations of "
           "host/game_1_5_97/binding.cpp (and the guides then follow the line)";
}

}  // namespace
