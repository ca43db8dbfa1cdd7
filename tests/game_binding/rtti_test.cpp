// How the binding tells an object's class: from crafted records laid out as the game's compiler
// lays out a class's run-time type information, each with one fact wrong.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/game_1_5_97/constants.h"
#include "host/game_1_5_97/rtti.h"
#include "tests/game_binding/unreadable_page.h"

namespace {

using game_1_5_97::CheckClass;
using game_1_5_97::ClassCheck;
using game_1_5_97::ImageRange;

using game_1_5_97::TypeDescriptor;

// The crafted locator names this class; the next constant only serves as a different expectation,
// so the two must be distinct descriptors or the OtherClass case would match.
constexpr TypeDescriptor sprintHandler = game_1_5_97::type_descriptor::handlers[2];
constexpr TypeDescriptor readyWeaponHandler = game_1_5_97::type_descriptor::handlers[3];
// Offsets from the start of the crafted image, which is also the base given to CheckClass, so this
// one doubles as the locator's own RVA.
constexpr std::uint32_t locatorAt = 0x100;
constexpr std::size_t tableAt = 0x200;  // its locator pointer at 0x1F8

// A small image holding one virtual table and its locator, and an object outside it.
struct CraftedClass {
    // Zero wherever nothing is put, so the table's slots are empty: the checks concern the records
    // around the table, not its functions.
    alignas(16) std::byte image[0x400]{};
    struct {
        const std::byte* table;
        std::uint32_t flag;
    } object{};
    // A hook's copy of the table outside the image: the locator pointer, then the slots.
    alignas(8) std::byte hookCopy[0x20]{};

    // Starts with every fact right, so that a case has to spoil just one. The object points into
    // this instance's own image: a copied CraftedClass would still point at the original's table.
    CraftedClass() {
        SetLocator(game_1_5_97::rtti::x64Signature, 0, locatorAt);
        PointTableAt(image + locatorAt);
        object.table = image + tableAt;
    }
    // The type descriptor is always sprintHandler's; a mismatch of class comes from what the
    // caller expects, not from the record.
    void SetLocator(std::uint32_t signature, std::uint32_t offset, std::uint32_t self) {
        Put(locatorAt + game_1_5_97::rtti::locatorSignature, signature);
        Put(locatorAt + game_1_5_97::rtti::locatorOffset, offset);
        Put(locatorAt + game_1_5_97::rtti::locatorTypeDescriptor,
            static_cast<std::uint32_t>(sprintHandler));
        Put(locatorAt + game_1_5_97::rtti::locatorSelf, self);
    }
    // Copies the pointer itself, not the locator it leads to, into the eight bytes at 0x1F8.
    void PointTableAt(const void* locator) {
        std::memcpy(image + tableAt - game_1_5_97::rtti::locatorBeforeTable, &locator,
                    sizeof locator);
    }
    // Takes the bytes from 0x1F8 up to 0x218: the locator pointer as it stands now and three
    // slots. A later PointTableAt changes the image's table only, not this copy.
    void CopyTableOutside() {
        std::memcpy(hookCopy, image + tableAt - game_1_5_97::rtti::locatorBeforeTable,
                    sizeof hookCopy);
        object.table = hookCopy + game_1_5_97::rtti::locatorBeforeTable;
    }
    void Put(std::size_t at, std::uint32_t value) { std::memcpy(image + at, &value, sizeof value); }
    // The whole object is given as the size to be read, not just its table pointer.
    ClassCheck Check(const void* of, TypeDescriptor expected = sprintHandler) const {
        return CheckClass(of, sizeof object, ImageRange{.base = image, .size = sizeof image},
                          expected);
    }
};

TEST(ObjectClass, EachFactOfTheRecordsIsChecked) {
    // Static, so that the lambdas below can name it without a capture and still convert to plain
    // function pointers.
    static const std::byte outsideLocator[game_1_5_97::rtti::locatorSize]{};
    struct Case {
        const char* name;
        void (*shape)(CraftedClass&);
        TypeDescriptor expected;
        ClassCheck answer;
    };
    // The literal 1 must stay equal to x64Signature, or the offset and self cases would be refused
    // for their signature instead. The locator near the end starts inside the image, at 0x3F8, but
    // only eight bytes are left for it.
    const Case cases[] = {
        {"the right class", [](CraftedClass&) {}, sprintHandler, ClassCheck::Matches},
        {"another type descriptor", [](CraftedClass&) {}, readyWeaponHandler,
         ClassCheck::OtherClass},
        {"a locator of another signature", [](CraftedClass& c) { c.SetLocator(0, 0, locatorAt); },
         sprintHandler, ClassCheck::BadLocator},
        {"a locator of a table not at offset 0",
         [](CraftedClass& c) { c.SetLocator(1, 8, locatorAt); }, sprintHandler,
         ClassCheck::BadLocator},
        {"a locator whose self is not its own RVA",
         [](CraftedClass& c) { c.SetLocator(1, 0, locatorAt + 8); }, sprintHandler,
         ClassCheck::BadLocator},
        {"a locator outside the image", [](CraftedClass& c) { c.PointTableAt(outsideLocator); },
         sprintHandler, ClassCheck::LocatorOutsideImage},
        {"a locator reaching past the image's end",
         [](CraftedClass& c) { c.PointTableAt(c.image + sizeof c.image - 8); }, sprintHandler,
         ClassCheck::LocatorOutsideImage},
        {"a hook's copy of the table outside the image, its locator pointer copied with it",
         [](CraftedClass& c) { c.CopyTableOutside(); }, sprintHandler, ClassCheck::Matches},
        {"a copy of the table whose locator pointer leads outside the image",
         [](CraftedClass& c) {
             // The copy comes first: made afterwards, it would overwrite the outside pointer with
             // the image's good one.
             c.CopyTableOutside();
             const void* outside = outsideLocator;
             std::memcpy(c.hookCopy, &outside, sizeof outside);
         },
         sprintHandler, ClassCheck::LocatorOutsideImage},
        {"no table", [](CraftedClass& c) { c.object.table = nullptr; }, sprintHandler,
         ClassCheck::UnreadableTable},
        {"a table at the lowest addresses, its locator pointer at 0",
         [](CraftedClass& c) {
             c.object.table = reinterpret_cast<const std::byte*>(std::uintptr_t{8});
         },
         sprintHandler, ClassCheck::UnreadableTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one case's damage never reaches the next.
        CraftedClass crafted;
        c.shape(crafted);
        EXPECT_EQ(crafted.Check(&crafted.object, c.expected), c.answer);
    }
}

TEST(ObjectClass, AnObjectOrATableThatIsNotThereIsNotRead) {
    CraftedClass crafted;
    EXPECT_EQ(crafted.Check(nullptr), ClassCheck::NullObject);
    const test::UnreadablePage unreadable;
    // Without a page the pointer would be null, and the next check would meet the NullObject
    // answer instead.
    ASSERT_NE(unreadable.page, nullptr);
    EXPECT_EQ(crafted.Check(unreadable.page), ClassCheck::UnreadableObject);
    // A table anywhere is taken only where its locator pointer can be read.
    crafted.object.table =
        static_cast<const std::byte*>(unreadable.page) + game_1_5_97::rtti::locatorBeforeTable;
    // The object itself is readable here; its table's locator pointer would lie at the page's
    // first byte.
    EXPECT_EQ(crafted.Check(&crafted.object), ClassCheck::UnreadableTable);

    // Its bytes would wrap past the top of the address space.
    EXPECT_EQ(crafted.Check(reinterpret_cast<const void*>(std::uintptr_t{0xFFFFFFFFFFFFFFF8})),
              ClassCheck::UnreadableObject);
}

TEST(ObjectClass, TheImageHoldsOnlyWhatLiesWithinIt) {
    alignas(8) std::byte bytes[0x48]{};
    // Covers bytes 8 up to, but not including, 0x40, leaving eight bytes of the array on either
    // side for addresses just outside.
    const ImageRange range{.base = bytes + 8, .size = 0x38};
    EXPECT_TRUE(range.Holds(bytes + 8, 0x38));
    // Ends exactly at 0x40, which still fits; one byte further on, the last byte falls outside.
    EXPECT_TRUE(range.Holds(bytes + 0x38, 8));
    EXPECT_FALSE(range.Holds(bytes + 0x39, 8));
    EXPECT_FALSE(range.Holds(bytes + 7, 1));
    EXPECT_FALSE(range.Holds(bytes + 0x40, 1));
    // A range never filled in holds nothing, not even one byte.
    EXPECT_FALSE((ImageRange{}).Holds(bytes, 1));
}

}  // namespace
