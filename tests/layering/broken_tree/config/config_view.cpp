// The configuration reaching the HUD manager.
#include "hud/hud.h"
