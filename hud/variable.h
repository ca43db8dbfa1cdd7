// One numeric property of the HUD movie, addressed by its full path: the value hiding writes
// into it, and the value it held before hiding began, which restoring writes back.
#pragma once

#include <string>

#include "host/gfx_value.h"
#include "host/menus.h"
#include "hud/hud.h"

namespace Plugin {

class HUD::Variable {
public:
    explicit Variable(std::string path);
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    // Releases the saved value, then the hiding value, if the movie manages them.
    virtual ~Variable();

    // Compares kinds, the managed bit left out.
    virtual bool IsSameType(const GFxValue& value) const;
    virtual bool IsOtherType(const GFxValue& value) const;
    virtual bool IsSaved() const = 0;
    virtual bool IsUnsaved() const = 0;
    // Only a restorable variable is overwritten while hidden and written back afterwards.
    virtual bool IsRestorable() const = 0;
    // `value` must be of the hiding value's type.
    virtual void SetHideValue(const GFxValue& value) = 0;
    virtual void SetSavedValue(const GFxValue& value) = 0;

    const char* GetPath() const { return path.c_str(); }
    const GFxValue& HideValue() const { return hideValue; }
    const GFxValue& SavedValue() const { return savedValue; }

    // Reads the property's current value from the movie into the saved value; false when the
    // property does not exist or is of another type, which leaves the saved value as it was.
    // The caller holds MovieLock.
    bool SaveCurrentValue(MovieView& movie);

protected:
    const std::string path;
    GFxValue hideValue;
    GFxValue savedValue;
};

// A variable whose values are Scaleform numbers; a bool given to it counts as 0 or 1.
class HUD::NumberVariable final : public HUD::Variable {
public:
    NumberVariable(std::string path, double hideNumber);

    bool IsSaved() const override;
    bool IsUnsaved() const override;
    // Saved as a number above zero: an element at zero, mirrored (negative) or NaN is left
    // alone.
    bool IsRestorable() const override;
    void SetHideValue(const GFxValue& value) override;
    void SetSavedValue(const GFxValue& value) override;
};

}  // namespace Plugin
