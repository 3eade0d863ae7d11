// Prefix operators: not, unary +, unary - and ~.
#pragma once

#include <cstdint>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// op is the operator's token kind (Not, Plus, Minus, Tilde).
Result<Value> Unary(int64_t op, const Value& v);

}  // namespace object
