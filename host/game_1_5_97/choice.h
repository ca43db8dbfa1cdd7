// Whether an executable is the game of runtime 1.5.97 as the host's loader decides it, and
// whether every offset the binding uses lies in a section of its kind.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "host/game_choice.h"
#include "host/platform.h"

namespace game_1_5_97 {

// Whether `text` (UTF-16 units) reads 1.5.97.0 as the loader reads and packs it: sscanf
// "%d.%d.%d.%d", each part at most 0xFFFF, anything after the fourth number ignored, each part
// widened with its sign into its 16 bits of a 64-bit value and those above.
bool IsProductVersion(std::span<const std::byte> text);

// The choice for the executable `image`, from its base to its SizeOfImage, on a system of
// `languages`: its kind, and the first fact that does not match (Mismatch::None when it is the
// game). Reads only inside `image`; the table is left for the caller.
GameChoice ChooseExecutable(std::span<const std::byte> image,
                            const platform::InterfaceLanguages& languages);

}  // namespace game_1_5_97
