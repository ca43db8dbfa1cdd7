// The UI overrides reaching the event handler.
#include "events/tavrel_event_handler.h"
