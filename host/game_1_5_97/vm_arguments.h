// How the game's natives read a script argument of each kind, as the script extender's own
// natives unpack them (skse64/PapyrusArgs.cpp:116-212): the full type word is compared, and a
// value of another kind, or none at all, gives the kind's default.
#pragma once

#include <cstdint>

#include "host/game_1_5_97/records.h"

namespace game_1_5_97 {

inline bool ArgumentAsBool(const VMValue* value) {
    if (value == nullptr) {
        return false;
    }
    switch (value->type) {
        case vm_type::integer:
            return value->data.u != 0;
        case vm_type::floating:
            return value->data.f != 0.0f;
        case vm_type::boolean:
            return value->data.b;
        default:
            return false;
    }
}

// A float as the script extender's own `(u32)f` converts it, built for x64: through a 64-bit
// integer, 0 out of its range.
inline std::uint32_t FloatToUInt(float number) {
    constexpr float limit = 9223372036854775808.0f;  // 2^63
    if (!(number >= -limit && number < limit)) {
        return 0;
    }
    return static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
}

inline std::uint32_t ArgumentAsUInt(const VMValue* value) {
    if (value == nullptr) {
        return 0;
    }
    switch (value->type) {
        case vm_type::integer:
            return value->data.u;
        case vm_type::floating:
            return FloatToUInt(value->data.f);
        case vm_type::boolean:
            return value->data.b ? 1 : 0;
        default:
            return 0;
    }
}

inline float ArgumentAsFloat(const VMValue* value) {
    if (value == nullptr) {
        return 0.0f;
    }
    switch (value->type) {
        case vm_type::integer:
            return static_cast<float>(value->data.i);
        case vm_type::floating:
            return value->data.f;
        case vm_type::boolean:
            return value->data.b ? 1.0f : 0.0f;
        default:
            return 0.0f;
    }
}

// The interned text of a string argument; null for none or another kind.
inline const char* ArgumentAsText(const VMValue* value) {
    return value != nullptr && value->type == vm_type::string ? value->data.str : nullptr;
}

}  // namespace game_1_5_97
