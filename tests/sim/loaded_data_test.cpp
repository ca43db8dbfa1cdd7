/*
 * Checks how the simulated game answers the host calls LoadedFileTable::Find and LookupForm. The
 * tests change the shared sim::Game by adding or removing files and choosing thread forms, then
 * look through the host side for the effect. Form IDs depend on the load order at the moment of
 * lookup, so the order of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/game_data.h"
#include "sim/game.h"
#include "tests/support/test_environment.h"

namespace {

constexpr std::uint32_t thread0 = 0x061EEF;
constexpr std::uint32_t thread2 = 0x06C62C;
constexpr std::uint32_t thread14 = 0x06C638;

// Puts the load order index in the top byte above a 24-bit local ID: Full(1, 0x061EEF) gives
// 0x01061EEF. Widening index before the shift keeps the arithmetic unsigned; a localID above
// 0xFFFFFF would spill into the index.
std::uint32_t Full(std::uint8_t index, std::uint32_t localID) {
    return std::uint32_t{index} << 24 | localID;
}

class LoadedData : public ::testing::Test {
protected:
    void SetUp() override { game.MarkRunning(); }

    sim::Game& game = sim::Game::Get();

private:
    test::TestEnvironment environment;
};

TEST_F(LoadedData, FilesAreFoundByNameIgnoringCaseOnly) {
    struct Case {
        const char* name;
        bool found;
    };
    // The misses cover another extension, a trailing space, a missing extension and an empty name,
    // so neither trimming nor prefix matching would pass.
    const Case cases[] = {
        {"Tavrel.esm", true},   {"tavrel.esm", true}, {"TAVREL.ESM", true}, {"Tavrel.esp", false},
        {"Tavrel.esm ", false}, {"Tavrel", false},    {"", false},
    };
    const LoadedFileTable* table = LoadedFileTable::GetSingleton();
    ASSERT_NE(table, nullptr);
    for (const Case& c : cases) {
        const LoadedFile* file = table->Find(c.name);
        EXPECT_EQ(file != nullptr, c.found) << c.name;
        if (file != nullptr) {
            // Whatever case was asked for, the entry keeps the spelling it was added with.
            EXPECT_STREQ(file->fileName, "Tavrel.esm");
            EXPECT_EQ(file->loadOrderIndex, 1);
            EXPECT_STREQ(file->description, "1.63 Animation framework");
        }
    }
    EXPECT_EQ(table->Find(nullptr), nullptr);

    game.AddFile("TAVREL.esm", std::nullopt);  // the same file: only its description changes
    EXPECT_EQ(table->Find("Tavrel.esm")->description, nullptr);
    EXPECT_EQ(table->Find("Tavrel.esm")->loadOrderIndex, 1);

    game.SetFileTablePresent(false);
    EXPECT_EQ(LoadedFileTable::GetSingleton(), nullptr);
}

TEST_F(LoadedData, ThreadFormsLiveUnderTheMasterFilesIndexAtLookupTime) {
    TESForm* first = LookupForm(Full(1, thread0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, game.ThreadForm(0));
    EXPECT_NE(LookupForm(Full(1, thread14)), nullptr);
    EXPECT_EQ(LookupForm(Full(0, thread0)), nullptr);
    EXPECT_EQ(LookupForm(Full(1, thread14 + 1)), nullptr);

    game.RemoveFile("Skyrim.esm");  // Tavrel.esm moves up to index 0
    // The same pointer as before the removal: the form stays, and just the index in its full ID
    // changes from 1 to 0.
    EXPECT_EQ(LookupForm(Full(0, thread0)), first);
    EXPECT_EQ(LookupForm(Full(1, thread0)), nullptr);

    game.RemoveFile("Tavrel.esm");
    EXPECT_EQ(LookupForm(Full(0, thread0)), nullptr);
    EXPECT_EQ(game.ThreadForm(0), nullptr);

    game.AddFile("tavrel.esm", std::nullopt);  // back, at index 0 again
    EXPECT_EQ(LookupForm(Full(0, thread0)), first);
}

TEST_F(LoadedData, ThreadSetAndSharedFormsShapeTheLookups) {
    game.SetThreadForms({0, 2});
    EXPECT_NE(LookupForm(Full(1, thread0)), nullptr);
    EXPECT_NE(LookupForm(Full(1, thread2)), nullptr);
    // With threads 0 and 2 alone selected, this ID has no form, and ThreadForm(1) is null too.
    EXPECT_EQ(LookupForm(Full(1, 0x062452)), nullptr);
    EXPECT_EQ(game.ThreadForm(1), nullptr);

    game.SameForm(0, 2);
    EXPECT_EQ(LookupForm(Full(1, thread2)), LookupForm(Full(1, thread0)));

    TESForm* other = game.OtherForm();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, game.ThreadForm(0));
    EXPECT_EQ(game.FormWithID(0x00000014), other);
    // Repeated requests for one ID must agree on the pointer, yet LookupForm still returns null
    // for that ID.
    EXPECT_EQ(game.FormWithID(0x00ABCDEF), game.FormWithID(0x00ABCDEF));
    EXPECT_EQ(LookupForm(0x00ABCDEF), nullptr);
    EXPECT_THROW(game.SetThreadForms({15}), std::out_of_range);
}

}  // namespace
