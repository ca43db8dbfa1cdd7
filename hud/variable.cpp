/*
 * Holds the hiding value and the saved value of a HUD property and decides whether it may be
 * overwritten and written back. SaveCurrentValue reads the movie and passes a value of the right
 * kind to the subclass's SetSavedValue, and IsRestorable then judges what was stored. The hiding
 * value sets the kind that reads must match, so it has to be in place before the first save.
 */
#include "hud/variable.h"

#include <utility>

namespace Plugin {
namespace {

// Replaces `target` with the unmanaged number read from `value`, releasing what it held.
void StoreNumber(GFxValue& target, const GFxValue& value) {
    // Read before the release, so that `value` may be `target` itself.
    const double number = value.GetNumber();
    target.Release();
    target = GFxValue::Number(number);
}

}  // namespace

HUD::Variable::Variable(std::string path) : path(std::move(path)) {}

HUD::Variable::~Variable() {
    savedValue.Release();
    hideValue.Release();
}

bool HUD::Variable::IsSameType(const GFxValue& value) const {
    return value.GetKind() == hideValue.GetKind();
}

bool HUD::Variable::IsOtherType(const GFxValue& value) const {
    return !IsSameType(value);
}

bool HUD::Variable::SaveCurrentValue(MovieView& movie) {
    ScopedGFxValue current;
    if (!movie.ReadVariable(&*current, GetPath()) || !IsSameType(*current)) {
        return false;
    }
    SetSavedValue(*current);
    return true;
}

HUD::NumberVariable::NumberVariable(std::string path, double hideNumber)
    : Variable(std::move(path)) {
    // Set here because the base constructor cannot reach this class's override.
    SetHideValue(GFxValue::Number(hideNumber));
}

bool HUD::NumberVariable::IsSaved() const {
    return savedValue.GetKind() == GFxValue::Kind::Number;
}

bool HUD::NumberVariable::IsUnsaved() const {
    return !IsSaved();
}

bool HUD::NumberVariable::IsRestorable() const {
    // NaN needs no test of its own: the comparison is false for it.
    return IsSaved() && savedValue.data.number > 0.0;
}

void HUD::NumberVariable::SetHideValue(const GFxValue& value) {
    StoreNumber(hideValue, value);
}

void HUD::NumberVariable::SetSavedValue(const GFxValue& value) {
    StoreNumber(savedValue, value);
}

}  // namespace Plugin
