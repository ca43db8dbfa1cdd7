// The two tables of the game the binding walks, the menu manager's menu table and the data
// handler's list of files: each confirmed readable before it is read, and each walk bounded by
// what no real game reaches, so that a wrong fact ends in an answer, never a fault or a hang.
#pragma once

#include <cstdint>

#include "host/game_1_5_97/records.h"

namespace game_1_5_97 {

enum class MenuTableCheck {
    Walkable,
    ManagerUnreadable,  // the manager's bytes up to its table's entries are not readable memory
    SizeOutOfBounds,    // m_size is no power of two up to menu_manager::maxTableSize
    EntriesUnreadable,  // its m_size entries are not readable memory
};

struct MenuTable {
    const MenuEntry* entries = nullptr;
    std::uint32_t size = 0;  // 0 for an empty table
};

// The menu table of the manager at `manager` (not null), once confirmed; `table` is set only for
// a walkable one. The manager is confirmed once, and so is each table: the same one asked again
// costs a comparison, a table the game moved or resized is confirmed again.
MenuTableCheck ConfirmMenuTable(const MenuManager* manager, MenuTable& table);

enum class FileListWalk {
    Found,
    NotFound,
    HandlerUnreadable,  // the data handler's bytes up to its list's head node
    NodeUnreadable,
    FileUnreadable,  // a node's file, up to the last field the binding reads
    TooLong,         // past data_handler::maxListNodes nodes: a list that loops
};

// Walks the data handler's list of files from its head node, as the game's lookup does, skipping
// empty nodes: `found` is set to the first file whose inline name equals `name` ignoring case (a
// name not terminated within its bytes matches none). Each node and file is confirmed readable
// before it is read. The handler is confirmed once.
FileListWalk FindInFileList(const DataHandler* handler, const char* name, const ModInfo*& found);

}  // namespace game_1_5_97
