// Host functions as script values.
//
// A host function is a builtin_function whose native entry is one shared
// trampoline; the body, a C++ closure over the host's own state, rides in a
// private record held as the method's receiver, which the trampoline drops
// before calling the body with the positional arguments.
#pragma once

#include <string_view>
#include <vector>

#include "object/core/value.h"
#include "script/engine.h"

namespace script {

// A new builtin_function named `name` that calls `body`.
object::Value MakeHostFunction(std::string_view name, RawBody body);
// The same for a body over values the function holds: they are kept in the
// private record, which the collector traverses and clears.
object::Value MakeHostFunction(std::string_view name, std::vector<object::Value> held, HoldingBody body);

}  // namespace script
