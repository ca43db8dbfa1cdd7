// How the binding walks the game's menu table and list of files: crafted records laid out as the
// game's, each with one fact wrong, must end in an answer, never a fault or a hang.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "host/game_1_5_97/constants.h"
#include "host/game_1_5_97/tables.h"
#include "host/platform.h"
#include "tests/game_binding/unreadable_page.h"

namespace {

using game_1_5_97::ConfirmMenuTable;
using game_1_5_97::DataHandler;
using game_1_5_97::FileListWalk;
using game_1_5_97::FindInFileList;
using game_1_5_97::ListNode;
using game_1_5_97::MenuEntry;
using game_1_5_97::MenuManager;
using game_1_5_97::MenuTable;
using game_1_5_97::MenuTableCheck;
using game_1_5_97::ModInfo;

// From topOfMemory 0x100 bytes are left before addresses wrap to zero, from lastWord only 8. A
// larger record started there has an end that comes out as a small number, so comparing that end
// with a limit would let it pass.
constexpr auto topOfMemory = static_cast<std::uintptr_t>(0xFFFFFFFFFFFFFF00);
constexpr auto lastWord = static_cast<std::uintptr_t>(0xFFFFFFFFFFFFFFF8);

template <class T>
const T* At(std::uintptr_t address) {
    return reinterpret_cast<const T*>(address);
}

TEST(ReadableMemory, ARangeThatWrapsPastTheTopIsNotReadable) {
    const std::uint64_t word = 0;
    EXPECT_TRUE(platform::IsReadableMemory(&word, sizeof word));
    EXPECT_FALSE(platform::IsReadableMemory(At<void>(lastWord), 0x10));
    EXPECT_FALSE(platform::IsReadableMemory(At<void>(topOfMemory), 0x1D8));
    // This range stays below the top, ending at 0xFFFFFFFFFFFFFF18, so it must be refused because
    // it cannot be read and not because its end wrapped.
    EXPECT_FALSE(platform::IsReadableMemory(At<void>(topOfMemory), 0x18));
    // SIZE_MAX bytes from a readable word wrap to one byte before it: a readable start is not
    // enough.
    EXPECT_FALSE(platform::IsReadableMemory(&word, SIZE_MAX));
}

// A manager and entries that the binding accepts as they stand; a test then spoils one fact. The
// manager holds only a raw pointer into the vector, so the vector must not grow afterwards.
struct CraftedMenus {
    std::unique_ptr<MenuManager> manager = std::make_unique<MenuManager>();
    std::vector<MenuEntry> entries = std::vector<MenuEntry>(16);

    CraftedMenus() {
        manager->tableSize = static_cast<std::uint32_t>(entries.size());
        manager->entries = entries.data();
    }
    MenuTableCheck Check(MenuTable& table) const { return ConfirmMenuTable(manager.get(), table); }
};

TEST(MenuTable, OnlyATableOfTheGamesShapeInReadableMemoryIsWalked) {
    const test::UnreadablePage unreadable;
    // A null page would turn the unreadable-entries case into the no-entries case, which is
    // answered Walkable, so the test stops here without one.
    ASSERT_NE(unreadable.page, nullptr);
    struct Case {
        const char* name;
        void (*shape)(CraftedMenus&, void* unreadable);
        MenuTableCheck answer;
    };
    const Case cases[] = {
        {"the game's shape", [](CraftedMenus&, void*) {}, MenuTableCheck::Walkable},
        {"no entries: an empty table, whatever its size",
         [](CraftedMenus& c, void*) {
             // Three is no power of two, yet the answer is Walkable: with null entries the size
             // must not be judged, and the table handed back has size 0.
             c.manager->entries = nullptr;
             c.manager->tableSize = 3;
         },
         MenuTableCheck::Walkable},
        {"a size of 0", [](CraftedMenus& c, void*) { c.manager->tableSize = 0; },
         MenuTableCheck::SizeOutOfBounds},
        {"a size that is no power of two",
         [](CraftedMenus& c, void*) { c.manager->tableSize = 12; },
         MenuTableCheck::SizeOutOfBounds},
        {"a power of two past the bound",
         [](CraftedMenus& c, void*) {
             c.manager->tableSize = game_1_5_97::menu_manager::maxTableSize * 2;
         },
         MenuTableCheck::SizeOutOfBounds},
        {"entries in memory that cannot be read",
         [](CraftedMenus& c, void* page) { c.manager->entries = static_cast<MenuEntry*>(page); },
         MenuTableCheck::EntriesUnreadable},
        {"entries at the top of the address space",
         [](CraftedMenus& c, void*) {
             c.manager->entries = reinterpret_cast<MenuEntry*>(topOfMemory);
         },
         MenuTableCheck::EntriesUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CraftedMenus crafted;
        c.shape(crafted, unreadable.page);
        // The size of 99 marks a table not yet written. With null entries the pointer would match
        // anyway, so the change from 99 to 0 is what shows that the answer was filled in.
        MenuTable table{.entries = nullptr, .size = 99};
        EXPECT_EQ(crafted.Check(table), c.answer);
        if (c.answer == MenuTableCheck::Walkable) {
            EXPECT_EQ(table.entries, crafted.manager->entries);
            EXPECT_EQ(table.size,
                      crafted.manager->entries != nullptr ? crafted.manager->tableSize : 0u);
        }
    }
}

TEST(MenuTable, AManagerThatIsNotThereIsNotRead) {
    const test::UnreadablePage unreadable;
    ASSERT_NE(unreadable.page, nullptr);
    MenuTable table;
    EXPECT_EQ(ConfirmMenuTable(static_cast<const MenuManager*>(unreadable.page), table),
              MenuTableCheck::ManagerUnreadable);
    EXPECT_EQ(ConfirmMenuTable(At<MenuManager>(topOfMemory), table),
              MenuTableCheck::ManagerUnreadable);
    EXPECT_EQ(ConfirmMenuTable(At<MenuManager>(lastWord), table),
              MenuTableCheck::ManagerUnreadable);
}

// The table is confirmed once; the game moving it to memory that cannot be read, or growing it
// into such memory, is confirmed again.
TEST(MenuTable, ATableTheGameMovesIsConfirmedAgain) {
    const test::UnreadablePage unreadable;
    ASSERT_NE(unreadable.page, nullptr);
    CraftedMenus crafted;
    MenuTable table;
    ASSERT_EQ(crafted.Check(table), MenuTableCheck::Walkable);
    ASSERT_EQ(crafted.Check(table), MenuTableCheck::Walkable);

    std::vector<MenuEntry>& entries = crafted.entries;
    crafted.manager->entries = static_cast<MenuEntry*>(unreadable.page);
    EXPECT_EQ(crafted.Check(table), MenuTableCheck::EntriesUnreadable);

    // The same entries, resized by the game: a page before the unreadable one is asked whole.
    crafted.manager->entries = static_cast<MenuEntry*>(unreadable.page) - 1;
    crafted.manager->tableSize = 1;
    // This one entry ends exactly where the unreadable page begins. What lies before that page
    // depends on the process, so the expected answer is asked of the platform instead of fixed.
    const bool pageBeforeReadable =
        platform::IsReadableMemory(crafted.manager->entries, sizeof(MenuEntry));
    EXPECT_EQ(crafted.Check(table),
              pageBeforeReadable ? MenuTableCheck::Walkable : MenuTableCheck::EntriesUnreadable);
    // The pointer stays and the size goes from 1 to 2, which puts the second entry at the start of
    // the unreadable page. A confirmation that compared only the pointer would miss it.
    crafted.manager->tableSize = 2;
    EXPECT_EQ(crafted.Check(table), MenuTableCheck::EntriesUnreadable);

    crafted.manager->entries = entries.data();
    crafted.manager->tableSize = static_cast<std::uint32_t>(entries.size());
    EXPECT_EQ(crafted.Check(table), MenuTableCheck::Walkable);
}

// A list of files laid out as the game's: the head node inside the data handler, then nodes of
// their own, with one empty node after the first file.
struct CraftedFiles {
    std::unique_ptr<DataHandler> handler = std::make_unique<DataHandler>();
    // Held by pointer so that each file and node keeps its address when the vectors grow; the item
    // and next pointers of the list rely on that.
    std::vector<std::unique_ptr<ModInfo>> files;
    std::vector<std::unique_ptr<ListNode>> nodes;

    explicit CraftedFiles(std::initializer_list<const char*> names) {
        // With three names the head takes the first file and nodes[0] stays empty. The second name
        // finds an empty tail, but the size of 2 forces a new node, so it lands in nodes[1]; the
        // third finds a filled tail and lands in nodes[2]. The cases below pick their nodes by
        // these positions.
        ListNode* tail = &handler->modInfoList;
        *tail = {};
        for (const char* name : names) {
            files.push_back(std::make_unique<ModInfo>());
            std::strncpy(files.back()->name, name, sizeof files.back()->name - 1);
            if (tail->item != nullptr || files.size() == 2) {
                tail = Append(tail);
            }
            tail->item = files.back().get();
            if (files.size() == 1) {
                tail = Append(tail);  // the empty node
            }
        }
    }
    // Expects the last node, since whatever its next held is overwritten. Returns the new, empty
    // last node, which the caller must take as its tail.
    ListNode* Append(ListNode* tail) {
        nodes.push_back(std::make_unique<ListNode>());
        tail->next = nodes.back().get();
        return tail->next;
    }
    FileListWalk Find(const char* name, const ModInfo*& found) const {
        return FindInFileList(handler.get(), name, found);
    }
};

TEST(FileList, AFileIsFoundAsTheGameFindsIt) {
    const CraftedFiles crafted{"Skyrim.esm", "Update.esm", "Tavrel.esm"};
    const ModInfo* found = nullptr;
    // The file sits behind the empty node, so the walk must pass a node without an item instead of
    // taking it for the end.
    EXPECT_EQ(crafted.Find("tavrel.ESM", found), FileListWalk::Found);
    EXPECT_EQ(found, crafted.files[2].get());
    EXPECT_EQ(crafted.Find("Skyrim.esm", found), FileListWalk::Found);
    EXPECT_EQ(found, crafted.files[0].get());
    EXPECT_EQ(crafted.Find("Tavrel.esp", found), FileListWalk::NotFound);
}

TEST(FileList, AListOfAnotherShapeEndsTheWalk) {
    const test::UnreadablePage unreadable;
    ASSERT_NE(unreadable.page, nullptr);
    struct Case {
        const char* name;
        void (*shape)(CraftedFiles&, void* unreadable);
        FileListWalk answer;
    };
    // The search is for the last file, in nodes[2], and each change is made at nodes[0] or
    // nodes[1], so the walk meets it before it can succeed.
    const Case cases[] = {
        {"a list that loops back to its head before the file",
         [](CraftedFiles& c, void*) { c.nodes[0]->next = &c.handler->modInfoList; },
         FileListWalk::TooLong},
        {"a node that is its own next, before the file",
         [](CraftedFiles& c, void*) { c.nodes[1]->next = c.nodes[1].get(); },
         FileListWalk::TooLong},
        {"a node in memory that cannot be read",
         [](CraftedFiles& c, void* page) { c.nodes[0]->next = static_cast<ListNode*>(page); },
         FileListWalk::NodeUnreadable},
        {"a node at the top of the address space",
         [](CraftedFiles& c, void*) {
             // A node of two pointers needs 16 bytes and only 8 are left, so its second half would
             // lie past the top.
             c.nodes[0]->next = const_cast<ListNode*>(At<ListNode>(lastWord));
         },
         FileListWalk::NodeUnreadable},
        {"a file in memory that cannot be read",
         [](CraftedFiles& c, void* page) { c.nodes[1]->item = page; },
         FileListWalk::FileUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CraftedFiles crafted{"Skyrim.esm", "Update.esm", "Tavrel.esm"};
        c.shape(crafted, unreadable.page);
        const ModInfo* found = nullptr;
        EXPECT_EQ(crafted.Find("Tavrel.esm", found), c.answer);
    }
}

// A list just within the bound is walked to its end; one node more is a list that loops.
TEST(FileList, TheWalkStopsAtItsBound) {
    CraftedFiles crafted{"Skyrim.esm"};
    ListNode* tail = crafted.nodes.back().get();
    // The head inside the handler counts as a node, hence the + 1. With a bound of 10 the loop
    // would stop at 9 nodes outside the handler.
    while (crafted.nodes.size() + 1 < game_1_5_97::data_handler::maxListNodes) {
        tail = crafted.Append(tail);
    }
    const ModInfo* found = nullptr;
    EXPECT_EQ(crafted.Find("Tavrel.esm", found), FileListWalk::NotFound);
    // The list still ends in null, so it is the count alone that makes the answer TooLong.
    crafted.Append(tail);
    EXPECT_EQ(crafted.Find("Tavrel.esm", found), FileListWalk::TooLong);
}

TEST(FileList, AHandlerThatIsNotThereIsNotRead) {
    const test::UnreadablePage unreadable;
    ASSERT_NE(unreadable.page, nullptr);
    const ModInfo* found = nullptr;
    EXPECT_EQ(FindInFileList(static_cast<const DataHandler*>(unreadable.page), "Tavrel.esm", found),
              FileListWalk::HandlerUnreadable);
    EXPECT_EQ(FindInFileList(At<DataHandler>(topOfMemory), "Tavrel.esm", found),
              FileListWalk::HandlerUnreadable);
}

}  // namespace
