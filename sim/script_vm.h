// The script VM's side of a call to a native: script values in, the callback called with the C++
// types the native's parameter and result codes stand for, a script value out.
#pragma once

#include "sim/simulation_only.h"

#include <vector>

#include "host/script_functions.h"
#include "sim/host.h"

namespace sim {

// The VM calls menu-variable accessors: (menu, path) -> bool, int, float or string, and
// (menu, path, value) -> none. Throws std::invalid_argument when the arguments do not match the
// native's parameters, or the native has a signature of another shape.
ScriptValue CallNative(const NativeFunction& function, const std::vector<ScriptValue>& arguments);

// A setter of a menu variable, (menu, path, value) -> none, as its codes declare it.
bool IsSetter(const NativeFunction& function);
// The script value a parameter or result code stands for; None for none and unknown codes.
ScriptValue::Type ValueTypeOf(std::uint32_t code);

}  // namespace sim
