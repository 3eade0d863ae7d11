// The native modules scripts import by name.
#pragma once

namespace builtins {

// Registers every native module's constructor (idempotent).
void RegisterNativeModules();

}  // namespace builtins
