// Special methods of numbers read as attributes: (7).__floordiv__(2),
// x.__round__(2), (3.5).__floor__().
//
// Each hit is a new bound native method forwarding to the core operation
// the same syntax uses (Binary, Unary, rounding), so a method and its
// operator never disagree. None of them answers NotImplemented: an operand
// the operator does not support fails with the operator's own error.
#pragma once

#include <optional>
#include <string_view>

#include "object/core/value.h"

namespace object {

// The bound method for an int, bool, float or complex receiver and a name
// this table knows; nullopt for any other value or name.
std::optional<Value> numericDunder(const Value& v, std::string_view name);

}  // namespace object
