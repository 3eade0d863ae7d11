// The `in` operator.
//
// Each container kind has its own rule: substring search for text and
// bytes, arithmetic for ranges, hashing for dicts and sets, a linear search
// (identity, then equality) for lists, tuples and dict views; instances use
// __contains__ or iteration; everything else is searched by iteration.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// Whether item is in container.
Result<bool> Contains(const Value& container, const Value& item);

// `(a, b) in c` and `d[a, b]` without making the tuple, for an exact dict or
// set (and, for `in`, an exact tuple) and items that are all ints and strs:
// hashing and comparing the items gives the same answer as the tuple would
// and runs no user code. nullopt (null for the item) when the container, an
// item or a stored key needs the tuple itself; the caller then makes it and
// takes the general path, which starts the search afresh.
std::optional<bool> ContainsLeafItems(const Value& container, std::span<const Value> items);
// The value stored under the items' tuple in an exact dict; null otherwise,
// a miss included (its KeyError needs the tuple).
const Value* DictItemOfLeafItems(const Value& container, std::span<const Value> items);

// Iterates a value, calling visit(element) until it answers false or the
// elements run out; answers false when iteration cannot start. Installed by
// the iteration protocol; until then only the kinds with a rule of their own
// (and memoryviews) can be searched.
using IterateFn = Result<bool> (*)(const Value& iterable,
                                   const std::function<Result<bool>(const Value&)>& visit);
void SetMembershipIterator(IterateFn fn);

}  // namespace object
