// The seam reaching the plug-in.
#include "core/log.h"
