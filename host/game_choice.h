// How this process's game table was chosen, for the plug-in to say in its log: which executable
// the binding found, or what of the main executable kept the binding from being chosen.
#pragma once

#include <cstddef>
#include <cstdint>

struct GameChoice {
    enum class Table : std::uint8_t { Exported, Bound, None };
    // The main executable's kind, told by its sections as the host's loader tells it.
    enum class Kind : std::uint8_t { Normal, Steam, Packed, Store };
    // What did not match the game of runtime 1.5.97; None when the binding was chosen.
    enum class Mismatch : std::uint8_t {
        None,
        NotAnExecutable,      // the main program is no 64-bit Windows executable
        HeadersOutsideImage,  // its headers or its section table reach past its image
        NoVersionResource,
        VersionOutsideImage,  // a directory or the data of its version resource lies outside
        NoProductVersion,     // no ProductVersion text in the string table 040904B0
        ProductVersion,       // the text, in versionText, is not 1.5.97.0
        Kind,                 // a packed or Store executable, named by sectionName
        CodeOffset,           // the offset lies in no section with the execute flag
        DataOffset,           // the offset lies in no section with the write flag
    };

    static constexpr std::size_t textSize = 48;

    Table table = Table::None;
    Kind kind = Kind::Normal;
    Mismatch mismatch = Mismatch::None;
    // The game's offset of a CodeOffset or DataOffset.
    std::uint32_t offset = 0;
    // The ProductVersion text as read, printable ASCII (any other unit as '?'), cut to fit.
    char versionText[textSize] = {};
    // The section that tells the kind (for Steam, Packed and Store), or the one an offset lies
    // in ("" for none).
    char sectionName[9] = {};
};

// The choice TheGameTable() made (game_table.h).
const GameChoice& TheGameChoice();
