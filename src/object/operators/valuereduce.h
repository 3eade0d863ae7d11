// Pickling support of built-in values: what `v.__reduce__()` and
// `v.__reduce_ex__(protocol)` give for values that are not instances.
#pragma once

#include <cstdint>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The reduce value of a built-in value, as the language's own types give
// it: a (callable, arguments[, state]) tuple for ranges, slices, sets,
// byte arrays and bound native methods, a global name for Ellipsis,
// NotImplemented, builtin functions and unbound native functions, and from protocol 2 on the
// copyreg.__newobj__ form for the plain data kinds. protocol is -1 for
// __reduce__. Anything else fails with "cannot pickle 'T' object".
Result<Value> ReduceBuiltinValue(const Value& v, int64_t protocol);

}  // namespace object
