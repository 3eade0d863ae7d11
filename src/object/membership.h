// The `in` operator.
//
// Each container kind has its own rule: substring search for text and
// bytes, arithmetic for ranges, hashing for dicts and sets, a linear search
// (identity, then equality) for lists, tuples and dict views; instances use
// __contains__ or iteration; everything else is searched by iteration.
#pragma once

#include "object/result.h"
#include "object/value.h"

namespace object {

// Whether item is in container.
Result<bool> Contains(const Value& container, const Value& item);

}  // namespace object
