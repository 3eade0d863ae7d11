// The sys module's constructor (registered as the native module "sys").
#pragma once

#include "object/namespaces/module.h"

namespace builtins {

object::Ref<object::Module> SysModule();

}  // namespace builtins
