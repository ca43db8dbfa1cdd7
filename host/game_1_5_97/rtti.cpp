/*
 * Proves an object's class by following its table pointer to the locator pointer kept just before
 * the table, and from there to the locator in the image. CheckClass confirms each hop before Read
 * copies from it and returns at the first one that fails, so the answer also tells how far the
 * chain held. ImageRange gives the bounds test and the RVA that the locator is compared with.
 */
#include "host/game_1_5_97/rtti.h"

#include <cstring>

#include "host/game_1_5_97/constants.h"
#include "host/platform.h"

namespace game_1_5_97 {
namespace {

template <class T>
T Read(const std::byte* at) {
    // Copying the bytes keeps the read defined whatever the alignment of `at`; T must be trivially
    // copyable.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Inside the image and readable: the image may hold pages that are not.
bool Readable(const ImageRange& image, const std::byte* at, std::size_t length) {
    return image.Holds(at, length) && platform::IsReadableMemory(at, length);
}

}  // namespace

bool ImageRange::Holds(const void* address, std::size_t length) const {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const auto start = reinterpret_cast<std::uintptr_t>(base);
    // The sum of address and length could wrap, so the test subtracts instead, and `length <=
    // size` must come first to keep `size - length` from wrapping. With size 0x1000 and length
    // 0x10, the last offset accepted is 0xFF0.
    return base != nullptr && at >= start && length <= size && at - start <= size - length;
}

std::uint32_t ImageRange::RvaOf(const void* address) const {
    // The narrowing yields a true RVA only for an address inside the image, so CheckClass calls
    // this after Readable has accepted the locator.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) -
                                      reinterpret_cast<std::uintptr_t>(base));
}

ClassCheck CheckClass(const void* object, std::size_t objectSize, const ImageRange& image,
                      TypeDescriptor typeDescriptor) {
    if (object == nullptr) {
        return ClassCheck::NullObject;
    }
    // At least a pointer's worth is confirmed, even for a smaller `objectSize`, because the table
    // pointer is read next.
    if (!platform::IsReadableMemory(object,
                                    objectSize < sizeof(void*) ? sizeof(void*) : objectSize)) {
        return ClassCheck::UnreadableObject;
    }
    const auto* table = Read<const std::byte*>(static_cast<const std::byte*>(object));
    // A table address too small to subtract from would wrap to a high address; null stands for it
    // and is answered as an unreadable table.
    const std::byte* locatorPointer =
        reinterpret_cast<std::uintptr_t>(table) >= rtti::locatorBeforeTable
            ? table - rtti::locatorBeforeTable
            : nullptr;
    if (locatorPointer == nullptr || !platform::IsReadableMemory(locatorPointer, sizeof(void*))) {
        return ClassCheck::UnreadableTable;
    }
    const auto* locator = Read<const std::byte*>(locatorPointer);
    if (!Readable(image, locator, rtti::locatorSize)) {
        return ClassCheck::LocatorOutsideImage;
    }
    if (Read<std::uint32_t>(locator + rtti::locatorSignature) != rtti::x64Signature ||
        Read<std::uint32_t>(locator + rtti::locatorOffset) != 0 ||
        Read<std::uint32_t>(locator + rtti::locatorSelf) != image.RvaOf(locator)) {
        return ClassCheck::BadLocator;
    }
    return Read<std::uint32_t>(locator + rtti::locatorTypeDescriptor) == typeDescriptor
               ? ClassCheck::Matches
               : ClassCheck::OtherClass;
}

}  // namespace game_1_5_97
