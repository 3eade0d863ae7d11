// Iteration for the builtins, over the object core's iterator protocol
// (object::Iter): every iterable the language knows, instances with
// __iter__/__next__ or __getitem__ included. ForEach stops early when fn
// returns false.
#pragma once

#include <functional>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins {

object::Status ForEach(const object::Value& iterable, const std::function<object::Result<bool>(const object::Value&)>& fn);
object::Result<std::vector<object::Value>> Collect(const object::Value& iterable);

}  // namespace builtins
