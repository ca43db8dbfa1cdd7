// The log, a leaf of core, reaching a subsystem and the root.
#include "core/handshake.h"
#include "hud/hud.h"
