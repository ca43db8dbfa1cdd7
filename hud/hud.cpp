#include "hud/hud.h"

namespace Plugin {

HUD::HUD(Instance* owner) : owner(owner) {}

HUD::~HUD() {
    WaitUntilIdle();
}

}  // namespace Plugin
