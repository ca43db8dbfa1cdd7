// Puts the plug-in's eight UI natives in place of the game's.
#pragma once

struct FunctionRegistry;

namespace Plugin {

// The registrar handed to the script service: adds SetBool, SetInt, SetFloat, SetString,
// GetBool, GetInt, GetFloat and GetString of class UI to the script VM's registry. Returns true;
// a failure is logged, never thrown back into the host.
bool RegisterUiOverrides(FunctionRegistry* registry);

}  // namespace Plugin
