// The process-wide tables behind imports: the native-module registry (name
// -> constructor of a fresh module, filled at start-up by the native
// modules), and the dict and list that scripts see as sys.modules and
// sys.path. All three exist from start-up and live for the process.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/namespaces/module.h"

namespace object {

using ModuleConstructor = Ref<Module> (*)();

// Enters a native module under its import name (start-up only).
void RegisterNativeModule(std::string_view name, ModuleConstructor make);
// The constructor registered under exactly `name`, or null.
ModuleConstructor FindNativeModule(std::string_view name);

// sys.modules: Str name -> module (or whatever a script stored).
Dict& SysModules();
// sys.path: the folders searched for source modules, in order.
List& SysPath();

}  // namespace object
