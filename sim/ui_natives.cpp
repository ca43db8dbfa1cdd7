#include "sim/ui_natives.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "host/string_cache.h"
#include "sim/game.h"

namespace sim {
namespace {

using Ref = StringCache::Ref;

HudMovie* MovieOf(Ref menu) {
    Menus& menus = Game::Get().menus;
    MenuRegistry* registry = menus.Registry();
    return registry != nullptr ? menus.FindMovie(registry, menu.data) : nullptr;
}

Ref Interned(const char* text) {
    Ref ref;
    ref.data = Game::Get().strings.Intern(text);
    return ref;
}

void Write(Ref menu, Ref path, const GFxValue& value) {
    if (menu.data == nullptr || path.data == nullptr) {
        return;
    }
    if (HudMovie* movie = MovieOf(menu)) {
        movie->Write(path.data, &value);
    }
}

void SetBool(StaticFunctionTag*, Ref menu, Ref path, bool boolean) {
    Write(menu, path, GFxValue::Bool(boolean));
}

// The game widens the script's value to the movie's double: every unsigned 32-bit integer and
// every float is exact there.
void SetInt(StaticFunctionTag*, Ref menu, Ref path, std::uint32_t integer) {
    Write(menu, path, GFxValue::Number(static_cast<double>(integer)));
}

void SetFloat(StaticFunctionTag*, Ref menu, Ref path, float number) {
    Write(menu, path, GFxValue::Number(static_cast<double>(number)));
}

void SetString(StaticFunctionTag*, Ref menu, Ref path, Ref text) {
    Write(menu, path, GFxValue::String(text.data));
}

// Releases a value read from the movie once the getter has converted it.
class ReadValue {
public:
    explicit ReadValue(HudMovie& source) : movie(source) {}
    ReadValue(const ReadValue&) = delete;
    ReadValue& operator=(const ReadValue&) = delete;
    ~ReadValue() {
        if (value.IsManaged()) {
            movie.Release(value.objectInterface, &value, value.data.pointer);
        }
    }

    HudMovie& movie;
    GFxValue value;
};

// `convert` turns the value read into the result, or gives `fallback`.
template <class Result, class Convert>
Result Read(Ref menu, Ref path, Result fallback, Convert convert) {
    HudMovie* movie = menu.data != nullptr && path.data != nullptr ? MovieOf(menu) : nullptr;
    if (movie == nullptr) {
        return fallback;
    }
    ReadValue read(*movie);
    if (!movie->Read(&read.value, path.data)) {
        return fallback;
    }
    return convert(read.value, fallback);
}

// The game's getters take a value only of exactly their own kind.
bool IsOfKind(const GFxValue& value, GFxValue::Kind kind) {
    return (value.type & GFxValue::kindMask) == static_cast<std::uint32_t>(kind);
}

bool GetBool(StaticFunctionTag*, Ref menu, Ref path) {
    return Read(menu, path, false, [](const GFxValue& value, bool fallback) {
        return IsOfKind(value, GFxValue::Kind::Bool) ? value.data.boolean : fallback;
    });
}

// The game's GetInt casts the number to an unsigned 32-bit integer, which its x64 compiler does
// with CVTTSD2SI into a 64-bit register, keeping the low half. The instruction truncates toward
// zero; for NaN and for a number whose truncation leaves the signed 64-bit range it gives its
// "integer indefinite" value, the sign bit alone.
std::uint32_t CastLikeTheGame(double number) {
    constexpr std::uint64_t integerIndefinite = std::uint64_t{1} << 63;
    const double truncated = std::trunc(number);
    const bool fits = truncated >= -0x1p63 && truncated < 0x1p63;  // false for NaN
    const std::uint64_t register64 =
        fits ? std::bit_cast<std::uint64_t>(static_cast<std::int64_t>(truncated))
             : integerIndefinite;
    return static_cast<std::uint32_t>(register64 & 0xFFFF'FFFFu);
}

std::uint32_t GetInt(StaticFunctionTag*, Ref menu, Ref path) {
    return Read(menu, path, std::uint32_t{0}, [](const GFxValue& value, std::uint32_t fallback) {
        return IsOfKind(value, GFxValue::Kind::Number) ? CastLikeTheGame(value.data.number)
                                                       : fallback;
    });
}

// The game's GetFloat narrows with CVTSD2SS: rounded to the nearest float, ties to even, and
// infinite past the largest float. A NaN stays a NaN of its sign, made quiet, with the top of its
// payload.
float NarrowLikeTheGame(double number) {
    if (std::isnan(number)) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(number);
        const std::uint32_t sign = static_cast<std::uint32_t>(bits >> 63) << 31;
        const std::uint32_t payload = static_cast<std::uint32_t>(bits >> 29) & 0x003F'FFFFu;
        return std::bit_cast<float>(sign | 0x7FC0'0000u | payload);
    }
    constexpr double overflow = 0x1.ffffffp127;  // halfway between the largest float and 2^128
    if (std::fabs(number) >= overflow) {
        constexpr float infinity = std::numeric_limits<float>::infinity();
        return number < 0 ? -infinity : infinity;
    }
    return static_cast<float>(number);
}

float GetFloat(StaticFunctionTag*, Ref menu, Ref path) {
    return Read(menu, path, 0.0f, [](const GFxValue& value, float fallback) {
        return IsOfKind(value, GFxValue::Kind::Number) ? NarrowLikeTheGame(value.data.number)
                                                       : fallback;
    });
}

// The game's GetString answers a string built from no text when it cannot read the variable (an
// absent argument, no movie, no such variable), and "" only for a value of another kind.
Ref GetString(StaticFunctionTag*, Ref menu, Ref path) {
    return Read(menu, path, Ref(), [](const GFxValue& value, Ref) {
        if (!IsOfKind(value, GFxValue::Kind::String)) {
            return Interned("");
        }
        // A managed string's data word points to its text pointer.
        const bool managed = (value.type & GFxValue::managedBit) != 0;
        return Interned(managed ? *value.data.managedString : value.data.string);
    });
}

template <class Function>
void (*Erased(Function* function))() {
    return reinterpret_cast<void (*)()>(function);
}

struct GameNative {
    const char* name;
    std::uint32_t valueType;  // the setter's value, or the getter's result
    bool setter;
    void (*callback)();
};

const std::array<GameNative, 8> gameNatives = {{
    {"SetBool", ScriptType::boolean, true, Erased(SetBool)},
    {"SetInt", ScriptType::integer, true, Erased(SetInt)},
    {"SetFloat", ScriptType::floating, true, Erased(SetFloat)},
    {"SetString", ScriptType::string, true, Erased(SetString)},
    {"GetBool", ScriptType::boolean, false, Erased(GetBool)},
    {"GetInt", ScriptType::integer, false, Erased(GetInt)},
    {"GetFloat", ScriptType::floating, false, Erased(GetFloat)},
    {"GetString", ScriptType::string, false, Erased(GetString)},
}};

}  // namespace

void AddGameUiNatives(ScriptRegistry& registry, Heap& heap) {
    for (const GameNative& native : gameNatives) {
        void* block = heap.Allocate(sizeof(NativeFunction));
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        auto* function = new (block) NativeFunction{
            .name = native.name,
            .className = "UI",
            .isStatic = 1,
            .paramCount = native.setter ? 3u : 2u,
            .paramTypes = {ScriptType::string, ScriptType::string,
                           native.setter ? native.valueType : ScriptType::none},
            .resultType = native.setter ? ScriptType::none : native.valueType,
            .callback = native.callback,
        };
        registry.Add(function);
    }
}

bool IsGameUiNative(const NativeFunction& function) {
    for (const GameNative& native : gameNatives) {
        if (function.callback == native.callback) {
            return true;
        }
    }
    return false;
}

}  // namespace sim
