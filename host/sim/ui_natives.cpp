/*
 * Provides the game's own eight script functions of the class "UI", which set and get variables of
 * a menu's movie. AddGameUiNatives turns the table gameNatives into NativeFunction records and
 * hands them to the registry. When a script calls one, the setters go through Write and the
 * getters through Read, and both find the movie with MovieOf. A missing menu, path or movie is no
 * error: a setter does nothing and a getter gives its default.
 */
#include "host/sim/ui_natives.h"

#include <array>
#include <cstdint>
#include <new>

#include "host/sim/game.h"
#include "host/string_cache.h"

namespace sim {
namespace {

using Ref = StringCache::Ref;

// The menu is found by its text pointer, not by comparing characters, so the name must come from
// the game's string pool.
HudMovie* MovieOf(Ref menu) {
    Menus& menus = Game::Get().menus;
    MenuRegistry* registry = menus.Registry();
    return registry != nullptr ? menus.FindMovie(registry, menu.data) : nullptr;
}

Ref Interned(const char* text) {
    Ref ref;
    // Assigned directly to the member: the text goes through this game's pool without using the
    // Ref constructor that interns.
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

// The integer is unsigned, so a script's -1 arrives as 4294967295 and is written as that number;
// NumberToInt turns it back into the same 32 bits.
void SetInt(StaticFunctionTag*, Ref menu, Ref path, std::uint32_t integer) {
    Write(menu, path, GFxValue::Number(integer));
}

void SetFloat(StaticFunctionTag*, Ref menu, Ref path, float number) {
    Write(menu, path, GFxValue::Number(number));
}

void SetString(StaticFunctionTag*, Ref menu, Ref path, Ref text) {
    Write(menu, path, GFxValue::String(text.data));
}

// Releases a value read from the movie once the getter has converted it.
class ReadValue {
public:
    explicit ReadValue(HudMovie& source) : movie(source) {}
    // A copy would release the same managed value a second time.
    ReadValue(const ReadValue&) = delete;
    ReadValue& operator=(const ReadValue&) = delete;
    ~ReadValue() {
        // Plain values hold nothing that belongs to the movie; only managed ones have an object
        // interface to release through.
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
    // Created before the read so that its destructor covers every return below, the failed read
    // included.
    ReadValue read(*movie);
    if (!movie->Read(&read.value, path.data)) {
        return fallback;
    }
    // The result is complete before the destructor of `read` runs. A converter must therefore not
    // return a pointer into the value, which may be gone after the release; GetString interns the
    // text for this reason.
    return convert(read.value, fallback);
}

bool GetBool(StaticFunctionTag*, Ref menu, Ref path) {
    return Read(menu, path, false, [](const GFxValue& value, bool fallback) {
        // No conversion between kinds: a number 1 reads as false, not true.
        return value.GetKind() == GFxValue::Kind::Bool ? value.data.boolean : fallback;
    });
}

// Truncated toward zero to 64 bits, of which the low 32 are kept; NaN and numbers beyond the
// signed 64-bit range give 0.
std::uint32_t NumberToInt(double number) {
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // Written as a negation so that NaN, for which both comparisons are false, is caught too. The
    // upper bound is excluded because 2^63 does not fit a signed 64-bit integer, and casting such
    // a number would be undefined.
    if (!(number >= -limit && number < limit)) {
        return 0;
    }
    // For example, -1.5 becomes -1 and then 0xFFFFFFFF, and 4294967298.7 becomes 4294967298, whose
    // low 32 bits are 2.
    return static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
}

std::uint32_t GetInt(StaticFunctionTag*, Ref menu, Ref path) {
    return Read(menu, path, std::uint32_t{0}, [](const GFxValue& value, std::uint32_t fallback) {
        return value.GetKind() == GFxValue::Kind::Number ? NumberToInt(value.data.number)
                                                         : fallback;
    });
}

float GetFloat(StaticFunctionTag*, Ref menu, Ref path) {
    return Read(menu, path, 0.0f, [](const GFxValue& value, float fallback) {
        return value.GetKind() == GFxValue::Kind::Number ? static_cast<float>(value.data.number)
                                                         : fallback;
    });
}

Ref GetString(StaticFunctionTag*, Ref menu, Ref path) {
    // "" is interned only when it is the answer, as a plain accessor would.
    const Ref text = Read(menu, path, Ref(), [](const GFxValue& value, Ref fallback) {
        const char* found = value.GetString();
        return found != nullptr ? Interned(found) : fallback;
    });
    return text.data != nullptr ? text : Interned("");
}

// Gives callbacks of different signatures one type for the table. Such a pointer may only be
// called after a cast back to its real type, so the types recorded for a native must match its C++
// signature.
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

// The type in each row must agree with the function beside it: callers see only the erased pointer
// and the types built from this row.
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

// Takes the registry and heap as arguments because TheGameParts calls it while building the parts,
// when they cannot yet be reached through that function.
void AddGameUiNatives(ScriptRegistry& registry, Heap& heap) {
    for (const GameNative& native : gameNatives) {
        // The registry takes ownership of the record, so it has to come from the game's heap and
        // not from plain new.
        void* block = heap.Allocate(sizeof(NativeFunction));
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        // SetInt, for example, gets three parameters (string, string, integer) and no result;
        // GetInt gets two strings and an integer result. The entries of paramTypes not listed are
        // zero, which is ScriptType::none.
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
        // Compared by callback, since a replacement registered by a plug-in has the same class and
        // function name.
        if (function.callback == native.callback) {
            return true;
        }
    }
    return false;
}

}  // namespace sim
