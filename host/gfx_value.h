// A value of a Scaleform GFx movie.
#pragma once

#include <cstddef>
#include <cstdint>

struct GFxValue {
    struct ObjectInterface;  // the movie's side of a managed value

    enum class Kind : std::uint32_t { Undefined = 0, Bool = 2, Number = 3, String = 4 };
    static constexpr std::uint32_t kindMask = 0x8F;
    static constexpr std::uint32_t managedBit = 0x40;

    union Data {
        double number;
        bool boolean;
        const char* string;
        const char* const* managedString;  // a managed string points to its text pointer
        void* pointer;
    };

    ObjectInterface* objectInterface = nullptr;
    std::uint32_t type = 0;
    Data data{.pointer = nullptr};

    static GFxValue Number(double number) {
        GFxValue value;
        value.type = static_cast<std::uint32_t>(Kind::Number);
        value.data.number = number;
        return value;
    }
    static GFxValue Bool(bool boolean) {
        GFxValue value;
        value.type = static_cast<std::uint32_t>(Kind::Bool);
        value.data.boolean = boolean;
        return value;
    }
    // Not a copy: the value points to `text`.
    static GFxValue String(const char* text) {
        GFxValue value;
        value.type = static_cast<std::uint32_t>(Kind::String);
        value.data.string = text;
        return value;
    }

    Kind GetKind() const { return static_cast<Kind>(type & kindMask); }
    bool IsManaged() const { return (type & managedBit) != 0; }
    // A bool as 0 or 1, a number as itself; any other kind is a fatal assertion.
    double GetNumber() const;
    // The text of a string value, managed or not; null for other kinds.
    const char* GetString() const {
        if (GetKind() != Kind::String) {
            return nullptr;
        }
        return IsManaged() ? *data.managedString : data.string;
    }
    // Releases a managed value through its object interface and leaves it undefined;
    // other values only become undefined.
    void Release();
};

static_assert(sizeof(GFxValue) == 24 && offsetof(GFxValue, type) == 8 &&
              offsetof(GFxValue, data) == 16);

// Releases the value it holds when it goes out of scope.
class ScopedGFxValue {
public:
    ScopedGFxValue() = default;
    ScopedGFxValue(const ScopedGFxValue&) = delete;
    ScopedGFxValue& operator=(const ScopedGFxValue&) = delete;
    ~ScopedGFxValue() { value.Release(); }

    GFxValue* operator->() { return &value; }
    GFxValue& operator*() { return value; }

private:
    GFxValue value;
};
