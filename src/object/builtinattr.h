// Attributes of built-in values (numbers, strings, containers, ...): what the
// attribute read gives for a value that is none of the kinds with rules of
// their own (modules, classes, instances, properties, super objects, type
// aliases) and not a function or method attribute.
#pragma once

#include <optional>

#include "object/result.h"
#include "object/str.h"
#include "object/value.h"

namespace object {

// The attribute, or nullopt when the value's type has none of that name
// (the caller then reports the AttributeError).
Result<std::optional<Value>> BuiltinValueAttr(const Value& v, const Str* name);

}  // namespace object
