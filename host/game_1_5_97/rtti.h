// An object's class, told from the run-time type information the game's compiler keeps beside
// each virtual table: the table's complete-object locator names the class's type descriptor.
// The table may lie anywhere (a mod that hooks the object gives it a copy on the heap, the
// locator pointer copied with it); the locator is what proves the class, and must lie in the
// image. Every read is of memory confirmed first, so a wrong pointer makes the answer "no",
// never a fault.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/game_1_5_97/constants.h"

namespace game_1_5_97 {

// The game executable's image in this process: where its tables and locators must lie.
struct ImageRange {
    const std::byte* base = nullptr;
    std::size_t size = 0;

    // Whether [address, address + length) lies inside the image.
    bool Holds(const void* address, std::size_t length) const;
    std::uint32_t RvaOf(const void* address) const;
};

enum class ClassCheck {
    Matches,
    NullObject,
    UnreadableObject,     // the object's bytes are not readable memory
    UnreadableTable,      // the locator pointer before its table is not readable memory
    LocatorOutsideImage,  // the locator lies outside the image
    BadLocator,           // the locator's signature, offset or own RVA is not the compiler's
    OtherClass,           // a sound locator naming another type descriptor
};

// Whether the `objectSize` bytes at `object` are an object whose primary table's locator names
// the type descriptor at `typeDescriptor`, one of the classes the binding confirms objects by.
// The type descriptor itself is not read.
ClassCheck CheckClass(const void* object, std::size_t objectSize, const ImageRange& image,
                      TypeDescriptor typeDescriptor);

}  // namespace game_1_5_97
