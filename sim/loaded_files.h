// The game's table of loaded data files, in load order: a file's load-order index is its
// position in the table. Shaped before the plug-in runs, so it takes no lock.
#pragma once

#include "sim/simulation_only.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/game_data.h"

namespace sim {

class LoadedFiles : public LoadedFileTable {
public:
    // A file in the load order has its index; the game also lists files that are not in it, and
    // light files, whose forms an 8-bit index cannot name: neither is found by name.
    enum class Shape { InLoadOrder, OutsideLoadOrder, Light };
    struct Listed {
        const LoadedFile* record;
        Shape shape;
    };

    LoadedFiles();

    // "Skyrim.esm" (index 0) and "Tavrel.esm" (index 1, "1.63 Animation framework").
    void Reset();
    // Appends a file, or replaces the description and shape of the file listed under this name.
    void Add(const std::string& name, std::optional<std::string> description,
             Shape shape = Shape::InLoadOrder);
    // The files after it move up one place in the load order.
    void Remove(const std::string& name);
    void SetPresent(bool present);

    // Null while the game has no table.
    const LoadedFileTable* Table() const;
    // The first file in the load order whose name equals `name` ignoring ASCII case, or null.
    const LoadedFile* FindFile(const char* name) const;
    std::optional<std::uint8_t> IndexOf(std::string_view name) const;
    // Every file the game lists, in its order; a file outside the load order has the index
    // 0xFF, a light file 0xFE.
    std::vector<Listed> AllListed() const;

private:
    struct Entry {
        std::string name;
        std::optional<std::string> description;
        Shape shape;
        LoadedFile record;
    };

    Entry* FindEntry(std::string_view name) const;
    const Entry* FindInLoadOrder(std::string_view name) const;
    void Renumber();

    // Entries stay where they are, so the records handed out keep pointing at their texts.
    std::vector<std::unique_ptr<Entry>> entries;
    bool present = true;
};

}  // namespace sim
