// An offset from the game executable's base as the binding holds it: found by its name in a list
// of its kind, so that no offset the binding reaches is missing from the list that is checked
// (by the choice of the binding for code and data, by tests for the classes it confirms).
#pragma once

#include <cstdint>
#include <string_view>

namespace game_1_5_97 {

// An entry of such a list: the offset, and the name the binding reaches it by.
struct ListedOffset {
    std::string_view name;
    std::uintptr_t offset;
};

// Never defined nor called: reaching it while an offset is found makes the offset's declaration
// no constant, so that a name missing from its list stops the build, the compiler showing it.
void OffsetMissingFromItsList();

// The offset named `name` in `list`, whose type the list is part of: an offset of one list
// never passes for one of another.
template <const auto& list>
class Offset {
public:
    consteval explicit Offset(std::string_view name) : offset(Find(name)) {}

    // Its number, as the image is reached at it and a log line shows it.
    constexpr operator std::uintptr_t() const { return offset; }

private:
    static consteval std::uintptr_t Find(std::string_view name) {
        for (const ListedOffset& listed : list) {
            if (listed.name == name) {
                return listed.offset;
            }
        }
        OffsetMissingFromItsList();
        return 0;
    }

    std::uintptr_t offset;
};

}  // namespace game_1_5_97
