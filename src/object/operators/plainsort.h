// Sorting keys whose `<` runs no code.
//
// sorted() and list.sort order a permutation of positions by `<` on keys,
// one trip through the binary protocol per comparison and in a fixed order,
// since a key's __lt__ may watch or change things. When every key is an
// int64 int, every key a float that is no NaN, or every key an exact str,
// `<` cannot fail, run code or answer inconsistently, so the stable
// permutation is the only possible result whatever the algorithm: such keys
// are sorted here as (key, position) pairs, the position settling ties,
// with no call per comparison. NaN is left to the general sort: its answers
// are no order, so there the result depends on the comparisons made.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// When the keys are all of one such kind, fills perm with the stable order
// of their positions (descending when reverse: b before a when b < a, equal
// keys still in input order) and answers true; otherwise answers false and
// leaves perm alone. A sort stopped by the run bound fails with its error.
Result<bool> SortPlainKeys(std::span<const Value> keys, bool reverse, std::vector<size_t>& perm);

}  // namespace object
