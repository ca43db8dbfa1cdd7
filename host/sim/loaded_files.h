// The game's table of loaded data files, in load order: a file's load-order index is its
// position in the table. Shaped before the plug-in runs, so it takes no lock.
#pragma once

#include "host/sim/simulation_only.h"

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
    LoadedFiles();

    // "Skyrim.esm" (index 0) and "Tavrel.esm" (index 1, "1.63 Animation framework").
    void Reset();
    // Appends a file, or replaces the description of the file already loaded under this name.
    void Add(const std::string& name, std::optional<std::string> description);
    // The files after it move up one place in the load order.
    void Remove(const std::string& name);
    void SetPresent(bool present);

    // Null while the game has no table.
    const LoadedFileTable* Table() const;
    // The first file whose name equals `name` ignoring ASCII case, or null.
    const LoadedFile* FindFile(const char* name) const;
    std::optional<std::uint8_t> IndexOf(std::string_view name) const;
    // Every file's record, in load order.
    std::vector<const LoadedFile*> InLoadOrder() const;

private:
    struct Entry {
        std::string name;
        std::optional<std::string> description;
        LoadedFile record;
    };

    Entry* FindEntry(std::string_view name) const;
    void Renumber();

    // Entries stay where they are, so the records handed out keep pointing at their texts.
    std::vector<std::unique_ptr<Entry>> entries;
    bool present = true;
};

}  // namespace sim
