// Methods of ranges, and the membership rule they share with `in`.
//
// A value may be a member when it reads as an int64: an int that fits, a
// bool, or a finite integral float in [-2^63, 2^63). Distances from the
// start are computed in 128 bits, so the extreme ranges decide exactly.
#include <cmath>
#include <optional>

#include "methods/tables.h"
#include "object/numbers/int.h"
#include "object/containers/range.h"
#include "object/text/repr.h"

namespace object {
namespace {

std::optional<int64_t> rangeMember(const Value& v) {
  if (v.IsSmallInt()) return v.AsSmallInt();
  if (v.IsBool()) return v.AsBool() ? 1 : 0;
  if (v.IsFloat()) {
    double x = v.AsFloat();
    if (!std::isfinite(x) || x != std::trunc(x)) return std::nullopt;
    if (x < -9223372036854775808.0 || x >= 9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(x);
  }
  return std::nullopt;
}

}  // namespace
}  // namespace object

namespace methods {

using namespace object;

namespace {

// The position of v among the range's elements, or -1. A range can hold
// more than 2^63 elements, so the position may need more than int64.
__int128 rangePosition(const Range& r, const Value& v) {
  auto n = rangeMember(v);
  if (!n || r.step == 0) return -1;
  if (r.step > 0 ? !(r.start <= *n && *n < r.stop) : !(r.stop < *n && *n <= r.start)) return -1;
  const __int128 diff = static_cast<__int128>(*n) - r.start;
  if (diff % r.step != 0) return -1;
  return diff / r.step;
}

Value intOf128(__int128 v) {
  if (v >= INT64_MIN && v <= INT64_MAX) return MakeInt(static_cast<int64_t>(v));
  // Only positions reach here: non-negative and below 2^64.
  Mpz z;
  mpz_set_ui(z, static_cast<unsigned long>(v));
  return MakeBig(z);
}

Result<Value> rangeCount(const Value& self, Args args) {
  if (args.size() != 1) return Err("TypeError", "count() takes exactly one argument");
  return MakeInt(rangePosition(*self.as<Range>(), args[0]) >= 0 ? 1 : 0);
}

Result<Value> rangeIndex(const Value& self, Args args) {
  if (args.size() != 1) return Err("TypeError", "index() takes exactly one argument");
  __int128 at = rangePosition(*self.as<Range>(), args[0]);
  if (at < 0) return Err("ValueError", Repr(args[0]) + " is not in range");
  return intOf128(at);
}

}  // namespace

const MethodTable& RangeMethods() {
  static const MethodTable t = {{"count", rangeCount}, {"index", rangeIndex}};
  return t;
}

}  // namespace methods
