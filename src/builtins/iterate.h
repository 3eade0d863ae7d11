// Iteration over the built-in sequences until the object core offers the
// general iterator protocol: lists, tuples, strings, ranges, dicts (keys)
// and sets. ForEach stops early when fn returns false.
#pragma once

#include <functional>

#include "object/result.h"
#include "object/value.h"

namespace builtins {

object::Status ForEach(const object::Value& iterable, const std::function<object::Result<bool>(const object::Value&)>& fn);
object::Result<std::vector<object::Value>> Collect(const object::Value& iterable);

}  // namespace builtins
