// Allowed: the instance owns the subsystems.
#include "hud/hud.h"
