// A broken copy of the plug-in: it interns a menu name while the library loads, before the game
// runs, as the plug-in once did with "HUD Menu".
#include "host/string_cache.h"

namespace {

const StringCache::Ref internedWhileLoading("HUD Menu");

}  // namespace
