// The HUD manager reaching the simulated game and the event handler.
#include "events/tavrel_event_handler.h"
#include "host/sim/game.h"
