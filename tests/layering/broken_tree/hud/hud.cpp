// Allowed: the manager reads its owner's configuration.
#include "core/instance.h"
