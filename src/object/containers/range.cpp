// Range arithmetic in uint64: the distance between two int64 bounds and the
// magnitude of any step fit in uint64, and wrapping arithmetic gives the
// exact element value whenever that value is itself an int64.
#include "object/containers/range.h"

#include <charconv>
#include <limits>

namespace object {

uint64_t Range::CountOf(int64_t start, int64_t stop, int64_t step) {
  if (step > 0 && start < stop) {
    uint64_t dist = static_cast<uint64_t>(stop) - static_cast<uint64_t>(start);
    uint64_t s = static_cast<uint64_t>(step);
    return (dist - 1) / s + 1;
  }
  if (step < 0 && start > stop) {
    uint64_t dist = static_cast<uint64_t>(start) - static_cast<uint64_t>(stop);
    uint64_t s = 0 - static_cast<uint64_t>(step);  // |step|, also for INT64_MIN
    return (dist - 1) / s + 1;
  }
  return 0;
}

Result<int64_t> Range::Len() const {
  uint64_t n = Count();
  if (n > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return Err("OverflowError", "Python int too large to convert to C ssize_t");
  return static_cast<int64_t>(n);
}

int64_t Range::At(uint64_t i) const {
  return static_cast<int64_t>(static_cast<uint64_t>(start) + i * static_cast<uint64_t>(step));
}

Result<int64_t> Range::Item(int64_t i) const {
  uint64_t n = Count();
  uint64_t k;
  if (i >= 0) {
    k = static_cast<uint64_t>(i);
  } else {
    uint64_t back = 0 - static_cast<uint64_t>(i);  // |i|
    if (back > n) return Err("IndexError", "range object index out of range");
    k = n - back;
  }
  if (k >= n) return Err("IndexError", "range object index out of range");
  return At(k);
}

std::string Range::Repr() const {
  std::string s = "range(";
  char buf[24];
  auto put = [&](int64_t v) { s.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr); };
  put(start);
  s += ", ";
  put(stop);
  if (step != 1) {
    s += ", ";
    put(step);
  }
  s += ')';
  return s;
}

}  // namespace object
