#include "papyrus/ui_functions.h"

#include "core/game_confirmation.h"
#include "core/game_mismatch.h"
#include "core/instance.h"
#include "host/gfx_value.h"
#include "host/menus.h"
#include "hud/hud.h"
#include "hud/hud_menu.h"

namespace Plugin::UI {
namespace {

// Inline: each layer a script's call passes costs a call of its own.
[[gnu::always_inline]] inline MovieView* MovieOf(StringRef menuName) {
    MenuRegistry* registry = MenuRegistry::GetSingleton();
    MovieView* movie = registry != nullptr ? registry->MovieOf(menuName) : nullptr;
    if (movie == nullptr) {
        GameDoesNotMatch();  // a script's call may be the first to find the game wrong
    } else {
        TellWhenGameConfirmed();  // or the first to find the HUD open
    }
    return movie;
}

// A write to a menu other than the HUD, or to the HUD while no manager runs.
void WriteToMenu(StringRef menuName, StringRef targetPath, const GFxValue& value) {
    MovieView* movie = MovieOf(menuName);
    if (movie == nullptr) {
        return;
    }
    platform::ScopedLock held(MovieLock);
    movie->WriteVariable(targetPath.data, value);
}

// Inline into each setter, so that a write to the HUD reaches the manager with no call between.
[[gnu::always_inline]] inline void Write(StringRef menuName, StringRef targetPath,
                                         const GFxValue& value) noexcept {
    try {
        if (menuName.data == nullptr || targetPath.data == nullptr) {
            return;
        }
        // A write to the HUD is judged and made in one step: judged first and made afterwards, it
        // could land just after a hiding that began in between, and show the element all scene.
        if (HUD::IsHudMenu(menuName.data)) {
            if (Instance* current = instance; current != nullptr && current->hud) {
                current->hud->WriteUnlessManaged(menuName, targetPath.data, value);
                return;
            }
        }
        WriteToMenu(menuName, targetPath, value);
    } catch (...) {
        // Scripts are never told.
    }
}

// `convert` turns the value read into the result; any failure gives `fallback`.
template <class Result, class Convert>
Result Read(StringRef menuName, StringRef targetPath, Result fallback, Convert convert) noexcept {
    try {
        if (menuName.data == nullptr || targetPath.data == nullptr) {
            return fallback;
        }
        MovieView* movie = MovieOf(menuName);
        if (movie == nullptr) {
            return fallback;
        }
        // Declared outside the locked block because the converter reads it after MovieLock has
        // been released.
        ScopedGFxValue value;
        bool found;
        {
            platform::ScopedLock held(MovieLock);
            found = movie->ReadVariable(&*value, targetPath.data);
        }
        return found ? convert(*value, fallback) : fallback;
    } catch (...) {
        return fallback;
    }
}

std::uint32_t NumberToInt(double number) {
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // The negated range test also catches NaN, which fails both comparisons. The upper bound is
    // strict because 2^63 itself does not fit a signed 64-bit integer, and converting a double
    // that does not fit is undefined.
    if (!(number >= -limit && number < limit)) {
        return 0;
    }
    // Truncates first, then keeps the low 32 bits: -1.9 becomes -1 and gives 4294967295, while
    // 4294967301.0 gives 5.
    return static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
}

// Runs after Read has returned, outside its try block, so it needs a catch of its own; if
// interning throws, the script gets a default-constructed reference.
StringRef EmptyString() noexcept {
    try {
        return StringRef("");
    } catch (...) {
        return StringRef();
    }
}

}  // namespace

void SetBool(StaticFunctionTag*, StringRef menuName, StringRef targetPath, bool value) {
    Write(menuName, targetPath, GFxValue::Bool(value));
}

void SetInt(StaticFunctionTag*, StringRef menuName, StringRef targetPath, std::uint32_t value) {
    Write(menuName, targetPath, GFxValue::Number(value));
}

void SetFloat(StaticFunctionTag*, StringRef menuName, StringRef targetPath, float value) {
    // Widening a float to a double is exact, so 0.1f reaches the movie as about 0.10000000149.
    Write(menuName, targetPath, GFxValue::Number(value));
}

void SetString(StaticFunctionTag*, StringRef menuName, StringRef targetPath, StringRef value) {
    Write(menuName, targetPath, GFxValue::String(value.data));
}

bool GetBool(StaticFunctionTag*, StringRef menuName, StringRef targetPath) {
    return Read(menuName, targetPath, false, [](const GFxValue& value, bool fallback) {
        return value.GetKind() == GFxValue::Kind::Bool ? value.data.boolean : fallback;
    });
}

std::uint32_t GetInt(StaticFunctionTag*, StringRef menuName, StringRef targetPath) {
    return Read(
        menuName, targetPath, std::uint32_t{0}, [](const GFxValue& value, std::uint32_t fallback) {
            return value.GetKind() == GFxValue::Kind::Number ? NumberToInt(value.data.number)
                                                             : fallback;
        });
}

float GetFloat(StaticFunctionTag*, StringRef menuName, StringRef targetPath) {
    return Read(menuName, targetPath, 0.0f, [](const GFxValue& value, float fallback) {
        return value.GetKind() == GFxValue::Kind::Number ? static_cast<float>(value.data.number)
                                                         : fallback;
    });
}

StringRef GetString(StaticFunctionTag*, StringRef menuName, StringRef targetPath) {
    // "" is interned only when it is the answer, not on every call.
    const StringRef text =
        Read(menuName, targetPath, StringRef(), [](const GFxValue& value, StringRef fallback) {
            const char* found = value.GetString();
            // Turned into a StringRef while Read still holds the value; a bare pointer returned
            // from here could outlast the text it points to.
            return found != nullptr ? StringRef(found) : fallback;
        });
    return text.data != nullptr ? text : EmptyString();
}

}  // namespace Plugin::UI
