// The sys module's constructor (registered as the native module "sys").
#pragma once

#include <string>
#include <vector>

#include "object/module.h"

namespace builtins {

// The script path and its arguments as the command line gave them; sys.argv
// is a list of these texts, or [""] while it is empty (no script file).
std::vector<std::string>& ScriptArgv();

object::Ref<object::Module> SysModule();

}  // namespace builtins
