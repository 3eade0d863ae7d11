// JSON text to script values: objects become dicts in key order, arrays
// lists, strings str, integral numbers int (exact at any size), other
// numbers float, true/false bool, null None.
#pragma once

#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"

namespace script {

// Nesting deeper than this is refused, so building and releasing the
// values stays within a bounded stack.
inline constexpr int kMaxJsonDepth = 1000;

// Exactly one JSON value with white space around it; the error is a
// ValueError text.
object::Result<object::Value> JsonToValue(std::string_view text);

}  // namespace script
