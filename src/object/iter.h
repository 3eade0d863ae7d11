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

// An iterator over any iterable for the hot consumers (sum, join, building
// lists, generator expressions): lists and tuples are indexed in place
// (the length read at every step), ranges counted, generators resumed
// directly; everything else steps through Iter's next-function.
class Stepper {
 public:
  static Result<Stepper> Open(Value iterable);
  Result<IterStep> Next();
  // What is iterated (for records that report their references).
  const Value& source() const { return src_; }

 private:
  enum class Way : uint8_t { List, Tuple, Range, Generator, Other };
  Way way_ = Way::Other;
  Value src_;
  NextFn next_;
  uint64_t at_ = 0, left_ = 0;  // sequences: the next index; ranges: values left
  int64_t value_ = 0, step_ = 0;  // ranges: the next value and the step
};

// Whether an error is (a subclass of) StopIteration / IndexError / TypeError;
// false for null.
bool IsStopIteration(const Error* err);
bool isIndexError(const Error* err);
bool isTypeErr(const Error& err);

// Exactly n values from an iterable (a, b = v); stops drawing at n + 1.
Result<std::vector<Value>> Unpack(const Value& v, int64_t n);

}  // namespace object
