// The game's loaded data: the table of loaded data files and the forms they define.
#pragma once

#include <cstdint>

struct TESForm;  // opaque: the plug-in only compares form identities

struct LoadedFile {
    const char* fileName;
    std::uint8_t loadOrderIndex;
    const char* description;  // may be null
};

struct LoadedFileTable {
    // The game's table, or null while the game has none.
    static const LoadedFileTable* GetSingleton();
    // The first file whose name equals `name` ignoring case, or null.
    const LoadedFile* Find(const char* name) const;
};

// The form with this full id (load-order index in the top byte), or null.
TESForm* LookupForm(std::uint32_t formID);
