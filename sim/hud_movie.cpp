/*
 * Holds the movie's variables in a map sorted by path. Read copies one into the caller's value
 * and, for strings and optionally numbers, records a debt that Release must settle; the debts
 * still open are the leak count. Write and Set change the map. One mutex guards all of this state,
 * and the observer is called while it is held.
 */
#include "sim/hud_movie.h"

#include <bit>
#include <string_view>
#include <type_traits>

#include "sim/fault.h"
#include "sim/hud_elements.h"

namespace sim {
namespace {

constexpr std::uint32_t TypeOf(GFxValue::Kind kind) {
    return static_cast<std::uint32_t>(kind);
}

}  // namespace

HudMovie::HudMovie() {
    AddStandardContents();
}

// Managed values still out are forgotten and their strings destroyed, so they must be released
// before this; a later Release would find no record of them.
void HudMovie::Reset() {
    const std::lock_guard lock(mutex);
    variables.clear();
    AddStandardContents();
    numbersManaged = false;
    writes = 0;
    observer = nullptr;
    liveTexts.clear();
    liveNumbers.clear();
}

// Takes no lock: the constructor has no other users yet, and Reset already holds the mutex. The 20
// elements with 3 properties each give 60 variables, such as
// "_root.HUDMovieBaseInstance.Health._xscale".
void HudMovie::AddStandardContents() {
    for (const std::string_view element : hudElements) {
        for (const std::string_view property : scaleProperties) {
            std::string path(hudElementPrefix);
            path.append(element).append(".").append(property);
            variables[path] = standardScale;
        }
    }
}

bool HudMovie::Read(GFxValue* value, const char* path) {
    if (value == nullptr) {
        Fault("ReadVariable without a value to fill");
    }
    if (value->IsManaged()) {
        Fault("ReadVariable into a managed value, which would leak it");
    }
    if (path == nullptr) {
        return false;
    }
    const std::lock_guard lock(mutex);
    const auto found = variables.find(std::string_view(path));
    if (found == variables.end()) {
        // A miss is reported without a value and leaves the caller's value as it was.
        Report(MovieAccess::Kind::Read, path, nullptr);
        return false;
    }
    Report(MovieAccess::Kind::Read, path, &found->second);
    // Cleared first so that plain bools and numbers name no owner; the managed cases set it again.
    value->objectInterface = nullptr;
    std::visit(
        [&](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, bool>) {
                value->type = TypeOf(GFxValue::Kind::Bool);
                value->data.boolean = held;
            } else if constexpr (std::is_same_v<Held, double>) {
                value->type = TypeOf(GFxValue::Kind::Number);
                value->data.number = held;
                if (numbersManaged) {
                    value->type |= GFxValue::managedBit;
                    value->objectInterface = &objectInterface;
                    // Recorded by bit pattern, so a NaN can be found again and 0.0 differs from
                    // -0.0. For example, 100.0 is kept as 0x4059000000000000.
                    liveNumbers.insert(std::bit_cast<std::uint64_t>(held));
                }
            } else {
                auto text = std::make_unique<ManagedText>(ManagedText{held});
                // Taken once the string is in its final place, since a short string may keep its
                // characters inside itself and moving it would leave the pointer stale.
                text->pointer = text->text.c_str();
                value->type = TypeOf(GFxValue::Kind::String) | GFxValue::managedBit;
                value->objectInterface = &objectInterface;
                value->data.managedString = &text->pointer;
                // The map takes ownership, keyed by the address that Release expects as data.
                // Moving the unique_ptr leaves the ManagedText where it is, so the caller's
                // pointer stays good.
                liveTexts.emplace(&text->pointer, std::move(text));
            }
        },
        found->second);
    return true;
}

bool HudMovie::Write(const char* path, const GFxValue* value) {
    if (value == nullptr) {
        Fault("WriteVariable without a value");
    }
    const std::lock_guard lock(mutex);
    // Counts attempts: a null path or a kind that cannot be stored still adds one.
    ++writes;
    if (path == nullptr) {
        return false;
    }
    std::optional<Value> written;
    switch (value->GetKind()) {
        case GFxValue::Kind::Bool:
            written = value->data.boolean;
            break;
        case GFxValue::Kind::Number:
            written = value->data.number;
            break;
        case GFxValue::Kind::String:
            // A string value without text leaves written empty and is refused like an unsupported
            // kind.
            if (const char* text = value->GetString()) {
                written = std::string(text);
            }
            break;
        default:
            break;
    }
    // Reported before the value is moved into the map; a refused write is reported without a
    // value.
    Report(MovieAccess::Kind::Write, path, written ? &*written : nullptr);
    if (!written) {
        return false;
    }
    if (const auto found = variables.find(std::string_view(path)); found != variables.end()) {
        found->second = std::move(*written);
    } else {
        variables.emplace(path, std::move(*written));
    }
    return true;
}

void HudMovie::Release(GFxValue::ObjectInterface* owner, GFxValue* value, void* data) {
    if (owner != &objectInterface) {
        Fault("a managed value was released through another movie's interface");
    }
    if (value == nullptr) {
        Fault("a managed value was released without the value");
    }
    const std::lock_guard lock(mutex);
    // A number is matched by its current bits, so the caller must release it unchanged. Other
    // kinds are matched by data alone.
    if (value->GetKind() == GFxValue::Kind::Number) {
        const auto found = liveNumbers.find(std::bit_cast<std::uint64_t>(value->data.number));
        if (found == liveNumbers.end()) {
            Fault("a managed number was released twice, or was never handed out");
        }
        liveNumbers.erase(found);
    } else if (liveTexts.erase(data) == 0) {
        Fault("a managed string was released twice, or was never handed out");
    }
}

// Unlike Write, this can remove a variable, and it leaves the write count alone.
void HudMovie::Set(const std::string& path, std::optional<Value> value) {
    const std::lock_guard lock(mutex);
    Report(MovieAccess::Kind::Set, path.c_str(), value ? &*value : nullptr);
    if (value) {
        variables[path] = std::move(*value);
    } else {
        variables.erase(path);
    }
}

std::optional<Value> HudMovie::Get(const std::string& path) const {
    const std::lock_guard lock(mutex);
    const auto found = variables.find(path);
    return found != variables.end() ? std::optional(found->second) : std::nullopt;
}

std::map<std::string, Value> HudMovie::Variables(const std::string& prefix) const {
    const std::lock_guard lock(mutex);
    std::map<std::string, Value> selected;
    // Paths sharing a prefix sit together in sorted order, so the walk starts at the first path
    // not below the prefix and stops at the first without it. An empty prefix selects everything.
    for (auto it = variables.lower_bound(prefix);
         it != variables.end() && it->first.starts_with(prefix); ++it) {
        selected.insert(*it);
    }
    return selected;
}

void HudMovie::SetManagedNumbers(bool managed) {
    const std::lock_guard lock(mutex);
    // Affects later reads only; numbers already handed out as managed still have to be released.
    numbersManaged = managed;
}

std::size_t HudMovie::Writes() const {
    const std::lock_guard lock(mutex);
    return writes;
}

std::size_t HudMovie::LiveManagedValues() const {
    const std::lock_guard lock(mutex);
    return liveTexts.size() + liveNumbers.size();
}

void HudMovie::Observe(std::function<void(const MovieAccess&)> newObserver) {
    const std::lock_guard lock(mutex);
    observer = std::move(newObserver);
}

// The caller must hold the mutex, which keeps the reports in the order of the accesses. The
// observer gets a copy of the value, not a reference into the map.
void HudMovie::Report(MovieAccess::Kind kind, const char* path, const Value* value) {
    if (observer) {
        observer(MovieAccess{kind, path, value != nullptr ? std::optional(*value) : std::nullopt});
    }
}

}  // namespace sim
