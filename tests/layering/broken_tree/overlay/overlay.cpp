// A new folder of the plug-in that cmake/Folders.cmake does not name yet.
#include "core/log.h"
