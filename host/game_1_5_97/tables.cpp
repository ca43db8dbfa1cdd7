/*
 * Confirms the game's menu table and searches its list of loaded files, checking memory before it
 * is dereferenced. The last manager, handler and menu table that passed are remembered in atomics
 * shared by all threads, so a repeated call skips their memory query. List nodes and files are not
 * remembered and are queried on every walk. Threads that race on a new address merely repeat the
 * check.
 */
#include "host/game_1_5_97/tables.h"

#include <atomic>
#include <bit>
#include <cstddef>

#include "host/platform.h"

namespace game_1_5_97 {
namespace {

// A confirmed table, its entries' address and the log2 of their number, in one word so that no
// thread sees one table's address with another's size. Entries lie in user space, below 2^47.
constexpr int sizeShift = 56;
// Zero matches no table, since null entries return before the comparison.
std::atomic<std::uintptr_t> confirmedTable{0};
std::atomic<const MenuManager*> confirmedManager{nullptr};
std::atomic<const DataHandler*> confirmedHandler{nullptr};

char AsciiLower(char c) {
    // Only A to Z are folded, so the result does not depend on the process's locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// As the game's _stricmp, within the file name's inline array.
bool FileNameIs(const char (&fileName)[mod_info::nameLength], const char* name) {
    for (std::size_t i = 0; i < mod_info::nameLength; ++i) {
        // A terminator in either text alone counts as a difference, so `name` is never read past
        // its end.
        if (AsciiLower(fileName[i]) != AsciiLower(name[i])) {
            return false;
        }
        if (name[i] == '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace

MenuTableCheck ConfirmMenuTable(const MenuManager* manager, MenuTable& table) {
    if (manager != confirmedManager.load(std::memory_order_acquire)) {
        if (!platform::IsReadableMemory(manager, sizeof(MenuManager))) {
            return MenuTableCheck::ManagerUnreadable;
        }
        confirmedManager.store(manager, std::memory_order_release);
    }
    // Both fields are read on every call, even for a remembered manager, so that a table that was
    // moved or resized is noticed.
    const MenuEntry* const entries = manager->entries;
    const std::uint32_t size = manager->tableSize;
    if (entries == nullptr) {
        table = {};
        return MenuTableCheck::Walkable;
    }
    // Zero has no single bit, so entries with a size of 0 are refused too. A power of two also
    // lets the log2 below stand for the size exactly.
    if (!std::has_single_bit(size) || size > menu_manager::maxTableSize) {
        return MenuTableCheck::SizeOutOfBounds;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(entries);
    // For 64 entries the log2 is 6, so the word is the address with 6 in its top byte; the same
    // address with 128 entries gives 7 there and is confirmed anew.
    const std::uintptr_t confirmed =
        address | std::uintptr_t{static_cast<unsigned>(std::countr_zero(size))} << sizeShift;
    if (confirmed != confirmedTable.load(std::memory_order_acquire)) {
        // An address with bits in the top byte would mix with the size, so it is refused before
        // the word can be stored.
        if (address >> sizeShift != 0 ||
            !platform::IsReadableMemory(entries, std::size_t{size} * sizeof(MenuEntry))) {
            return MenuTableCheck::EntriesUnreadable;
        }
        confirmedTable.store(confirmed, std::memory_order_release);
    }
    table = {.entries = entries, .size = size};
    return MenuTableCheck::Walkable;
}

FileListWalk FindInFileList(const DataHandler* handler, const char* name, const ModInfo*& found) {
    if (handler != confirmedHandler.load(std::memory_order_acquire)) {
        if (!platform::IsReadableMemory(handler, sizeof(DataHandler))) {
            return FileListWalk::HandlerUnreadable;
        }
        confirmedHandler.store(handler, std::memory_order_release);
    }
    const ListNode* node = &handler->modInfoList;
    for (std::size_t walked = 0; node != nullptr; ++walked, node = node->next) {
        // Counted before the node is touched: a list of exactly maxListNodes nodes still ends as
        // NotFound, and one more gives TooLong.
        if (walked == data_handler::maxListNodes) {
            return FileListWalk::TooLong;
        }
        // The head node lies within the handler, whose bytes are already confirmed, so only later
        // nodes are queried.
        if (walked > 0 && !platform::IsReadableMemory(node, sizeof(ListNode))) {
            return FileListWalk::NodeUnreadable;
        }
        const auto* file = static_cast<const ModInfo*>(node->item);
        if (file == nullptr) {
            continue;
        }
        if (!platform::IsReadableMemory(file, sizeof(ModInfo))) {
            return FileListWalk::FileUnreadable;
        }
        if (FileNameIs(file->name, name)) {
            found = file;
            return FileListWalk::Found;
        }
    }
    return FileListWalk::NotFound;
}

}  // namespace game_1_5_97
