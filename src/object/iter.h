// The iteration protocol: Iter turns any iterable into a next-function.
//
// Each kind reads its container live where the language says so (lists,
// tuples and bytes re-read their length at every step, so appended items
// are produced), while dicts and sets fail once their size changed. Range
// iteration counts the remaining elements instead of stepping a value
// that could overflow near the int64 ends. Instances go through __iter__
// and __next__, then the __getitem__ sequence protocol, then their payload.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "object/result.h"
#include "object/value.h"

namespace object {

struct IterStep {
  Value value;
  bool more = false;  // false: the end (value is None)
};
using NextFn = std::function<Result<IterStep>()>;

Result<NextFn> Iter(const Value& v);

// Whether an error is (a subclass of) StopIteration / IndexError / TypeError;
// false for null.
bool IsStopIteration(const Error* err);
bool isIndexError(const Error* err);
bool isTypeErr(const Error& err);

// Exactly n values from an iterable (a, b = v); stops drawing at n + 1.
Result<std::vector<Value>> Unpack(const Value& v, int64_t n);

}  // namespace object
