// The image keeps its own copy of the game's classes (tools/veilora-image/game_classes.h): each
// class the binding confirms objects by needs its row there, at the same type descriptor, or the
// binding takes the image's objects for another class and the scenes through the image fail far
// from the cause. The two tables are compared, the image's never made from the binding's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/game_1_5_97/constants.h"
#include "tools/veilora-image/game_classes.h"

namespace {

std::string Hex(std::uintptr_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

TEST(ImageClasses, EveryClassTheBindingConfirmsHasItsRow) {
    for (const game_1_5_97::ListedOffset& checked : game_1_5_97::checkedClasses) {
        // A class of the global namespace, as the game's compiler decorates its name.
        const std::string decorated = ".?AV" + std::string(checked.name) + "@@";
        const auto row = std::ranges::find_if(image::gameClasses, [&](const auto& candidate) {
            return candidate.typeDescriptor == checked.offset;
        });
        if (row == image::gameClasses.end()) {
            ADD_FAILURE() << "tools/veilora-image/game_classes.h: gameClasses has no row for the "
                             "class "
                          << checked.name << ", which the binding confirms objects by: add "
                          << "a GameClass for it and its row, type descriptor "
                          << Hex(checked.offset) << ", decorated name \"" << decorated
                          << "\", then give its objects its table (Image::TableOf)";
            continue;
        }
        EXPECT_STREQ(row->decoratedName, decorated.c_str())
            << "tools/veilora-image/game_classes.h: the row of type descriptor "
            << Hex(checked.offset) << " names another class than " << checked.name
            << ", which the binding confirms there";
    }
}

}  // namespace
