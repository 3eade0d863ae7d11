// Prefix operators: not, unary +, unary - and ~.
#pragma once

#include <cstdint>

#include "object/result.h"
#include "object/value.h"

namespace object {

// op is the operator's token kind (Not, Plus, Minus, Tilde).
Result<Value> Unary(int64_t op, const Value& v);

}  // namespace object
