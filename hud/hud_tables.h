// What each "HUD" and "Controls" option of the configuration hides or disables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Plugin::HudTables {

// Elements are relative to "_root.HUDMovieBaseInstance."; unused slots are null.
struct ElementRow {
    std::string_view key;  // of the "HUD" section
    std::array<const char*, 4> elements;
};

struct ControlRow {
    std::string_view key;  // of the "Controls" section
    std::int32_t index;    // of PlayerControlSet::Handler
};

// In the order hiding reads them.
std::span<const ElementRow> Elements();
std::span<const ControlRow> Controls();

// The key of the control of handler `index`, which must be one of the table's.
std::string_view ControlKey(std::int32_t index);
// Room for every control's key, joined by ", ", and a NUL.
inline constexpr std::size_t controlKeysTextSize = 256;

}  // namespace Plugin::HudTables
