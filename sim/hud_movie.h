// The Scaleform movie of the "HUD Menu": variables by path, and the managed values it hands out.
#pragma once

#include "sim/simulation_only.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "host/gfx_value.h"
#include "host/menus.h"

namespace sim {

// A movie variable: a bool, a number or a text.
using Value = std::variant<bool, double, std::string>;

// One access to a variable of the HUD movie: a read or a write through the movie's view, or a
// change the game made itself (SetVariable). The value is what was read, written or set; none
// when the read found nothing, the write was refused or the variable was removed.
struct MovieAccess {
    enum class Kind { Read, Write, Set } kind;
    std::string path;
    std::optional<Value> value;
};

class HudMovie;

}  // namespace sim

// The movie's side of the values it hands out managed.
struct GFxValue::ObjectInterface {
    sim::HudMovie* movie;
};

namespace sim {

class HudMovie : public MovieView {
public:
    HudMovie();
    HudMovie(const HudMovie&) = delete;
    HudMovie& operator=(const HudMovie&) = delete;

    // The scales of every HUD element at 100, numbers unmanaged, counters at zero. Values still
    // handed out are forgotten.
    void Reset();

    // The movie's operations, thread-safe. A bool reads as kind 2, a number as kind 3 (managed
    // when numbers are), a text as a managed string: the value must be released afterwards.
    bool Read(GFxValue* value, const char* path);
    // Creates or replaces the variable with a bool, a number or a copy of a text; any other
    // value (and a string without text) changes nothing and gives false.
    bool Write(const char* path, const GFxValue* value);
    // Releasing a value this movie did not hand out, or one released already, is a fault.
    void Release(GFxValue::ObjectInterface* objectInterface, GFxValue* value, void* data);

    void Set(const std::string& path, std::optional<Value> value);
    std::optional<Value> Get(const std::string& path) const;
    std::map<std::string, Value> Variables(const std::string& prefix) const;
    void SetManagedNumbers(bool managed);
    // Every write counts, also one the movie refuses.
    std::size_t Writes() const;
    std::size_t LiveManagedValues() const;
    void Observe(std::function<void(const MovieAccess&)> observer);

private:
    // What a managed string's data word points to: its text pointer, kept with the text.
    struct ManagedText {
        std::string text;
        const char* pointer = nullptr;
    };

    void AddStandardContents();
    // Called with the mutex held.
    // Tells the observer, if there is one; `value` is null when there is none to report. Nothing
    // is copied without an observer: every read and write passes here.
    void Report(MovieAccess::Kind kind, const char* path, const Value* value);

    GFxValue::ObjectInterface objectInterface{this};
    mutable std::mutex mutex;
    // Found by the caller's text, without a copy: the game's movie takes nothing from the
    // plug-in's allocator, so a test that fails the plug-in's allocations fails none of these.
    std::map<std::string, Value, std::less<>> variables;
    bool numbersManaged = false;
    std::size_t writes = 0;
    std::function<void(const MovieAccess&)> observer;
    std::map<const void*, std::unique_ptr<ManagedText>> liveTexts;
    // Managed numbers carry nothing but their bits, so those are what a release is checked by.
    std::multiset<std::uint64_t> liveNumbers;
};

}  // namespace sim
