// The binding's tests run inside the game's image: the image's executable loads this library in
// place of its own host and hands it its command line.
#include <gtest/gtest.h>

#include "image_entry.h"

extern "C" __declspec(dllexport) int VeiloraImageMain(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
