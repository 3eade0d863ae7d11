// The reactor functions of the _chem module: reactor, equil_reactor and cstr,
// each one configuration dictionary in and one result dictionary out.
#pragma once

#include "object/core/result.h"
#include "object/functions/native.h"

namespace builtins::chem {

object::Result<object::Value> reactorBinding(const object::Value&, object::Args args);
object::Result<object::Value> equilReactorBinding(const object::Value&, object::Args args);
object::Result<object::Value> cstrBinding(const object::Value&, object::Args args);

}  // namespace builtins::chem
