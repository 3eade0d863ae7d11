// The column function of the _chem module: one configuration dictionary in,
// the solved column's profiles, duties and products out.
#pragma once

#include "object/core/result.h"
#include "object/functions/native.h"

namespace builtins::chem {

object::Result<object::Value> columnBinding(const object::Value&, object::Args args);

}  // namespace builtins::chem
