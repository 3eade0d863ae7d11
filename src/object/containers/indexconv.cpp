// Index conversion, repetition and sequence ordering.
#include "object/containers/indexconv.h"

#include <new>

#include "object/numbers/arith.h"
#include "object/operators/binary.h"
#include "object/classes/class.h"
#include "object/operators/equality.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"

namespace object {

namespace {

// Runs no code, and leaves `out` untouched when it answers false; True reads as 1.
bool directIndex(const Value& v, IndexValue& out) {
  if (v.IsSmallInt()) {
    out = {v.AsSmallInt(), true};
    return true;
  }
  if (v.IsBool()) {
    out = {v.AsBool() ? 1 : 0, true};
    return true;
  }
  return false;
}

}  // namespace

// Tries the value itself, then an instance's payload, and only then __index__, so a subclass of
// int is read by its payload even when its class defines __index__.
Result<IndexValue> asIndexErr(const Value& v) {
  IndexValue out;
  if (directIndex(v, out)) return out;
  auto* inst = v.dyn<Instance>();
  if (!inst) return IndexValue{};
  if (directIndex(inst->payload, out)) return out;
  if (inst->payload.IsInt()) return IndexValue{};  // a BigInt payload
  if (!hooks().call) return IndexValue{};
  const Value* fn = ClassLookup(inst->cls(), "__index__");
  if (!fn) return IndexValue{};
  // Held in a Value of its own, since the call may run code that rebinds the class attribute `fn`
  // points to.
  Value f = *fn;
  Value arg[1] = {v};
  Value r = TRY(hooks().call(f, arg));
  if (directIndex(r, out)) return out;
  return IndexValue{};
}

Result<std::vector<Value>> repeatSeq(std::span<const Value> items, int64_t n) {
  std::vector<Value> out;
  if (n <= 0 || items.empty()) return out;
  // Dividing the limit avoids the product, which could overflow. With 3 items and n = 2^30 the
  // quotient is 2, and 3 > 2 refuses the request. The early return above keeps n from being zero
  // here.
  if (static_cast<int64_t>(items.size()) > kMaxRepeatItems / n) return memoryError();
  try {
    out.reserve(items.size() * n);
  } catch (const std::bad_alloc&) {
    return memoryError();
  }
  for (int64_t i = 0; i < n; ++i) out.insert(out.end(), items.begin(), items.end());
  return out;
}

Result<std::string> repeatText(std::string_view s, int64_t n) {
  std::string out;
  if (n <= 0 || s.empty()) return out;
  if (static_cast<int64_t>(s.size()) > kMaxRepeatBytes / n) return memoryError();
  try {
    out.reserve(s.size() * n);
  } catch (const std::bad_alloc&) {
    return memoryError();
  }
  if (s.size() == 1) {
    out.assign(n, s[0]);
  } else {
    for (int64_t i = 0; i < n; ++i) out.append(s);
  }
  return out;
}

Result<Value> compareSeq(int64_t op, std::span<const Value> xs, std::span<const Value> ys) {
  // Settles plain pairs before the nesting guard is taken: for [1, 5] < [1, 7] the first pair is
  // skipped and 5 < 7 answers 1.
  if (const int settled = LeafOrder(op, xs, ys); settled >= 0) return Value::Bool(settled == 1);
  NestingGuard guard;
  if (!guard.ok()) return NestingGuard::error("in comparison");
  // The bounds are read on every step and the items copied: an __eq__ may
  // shrink either sequence while it runs.
  for (size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
    Value x = xs[i], y = ys[i];
    auto eq = EqualErr(x, y);
    if (eq.ok() && eq.value()) continue;
    // The first pair not found equal decides, and a failed equality test counts as unequal. The
    // operator's result is returned as it is, without conversion to a bool.
    return Binary(op, x, y);
  }
  return Binary(op, MakeInt(static_cast<int64_t>(xs.size())), MakeInt(static_cast<int64_t>(ys.size())));
}

}  // namespace object
