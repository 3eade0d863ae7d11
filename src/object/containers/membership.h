// The `in` operator.
//
// Each container kind has its own rule: substring search for text and
// bytes, arithmetic for ranges, hashing for dicts and sets, a linear search
// (identity, then equality) for lists, tuples and dict views; instances use
// __contains__ or iteration; everything else is searched by iteration.
#pragma once

#include <functional>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// Whether item is in container.
Result<bool> Contains(const Value& container, const Value& item);

// Iterates a value, calling visit(element) until it answers false or the
// elements run out; answers false when iteration cannot start. Installed by
// the iteration protocol; until then only the kinds with a rule of their own
// (and memoryviews) can be searched.
using IterateFn = Result<bool> (*)(const Value& iterable,
                                   const std::function<Result<bool>(const Value&)>& visit);
void SetMembershipIterator(IterateFn fn);

}  // namespace object
