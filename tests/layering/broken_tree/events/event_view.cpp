// An event file that is not named as one reaching the instance.
#include "core/instance.h"
