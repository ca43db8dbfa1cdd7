// The HUD manager: hides the configured HUD elements and disables the configured controls
// while the player's animation plays, and gives everything back when it ends.
#pragma once

#include "core/reference.h"

namespace Plugin {

class Instance;

class HUD : public Reference {
public:
    explicit HUD(Instance* owner);
    ~HUD() override;

    Instance* const owner;
};

}  // namespace Plugin
