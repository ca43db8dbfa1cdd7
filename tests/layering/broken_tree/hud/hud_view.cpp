// The HUD manager reaching the simulated game and the event handler.
#include "events/tavrel_event_handler.h"
#include "sim/game.h"
