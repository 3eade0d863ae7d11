// Ordering and reduction builtins: min, max, sum and sorted.
//
// Comparisons and additions go through the core's Binary, so instances
// take part through their operator methods. sorted sorts a permutation of
// positions with a stable insertion-sort-then-SymMerge scheme; a failing
// comparison is remembered and answers "not less", so the sort always
// finishes and then reports the last such failure. reverse swaps the
// operator instead of reversing the result, which keeps equal keys in
// input order in both directions. Keys whose `<` runs no code (all ints,
// all floats, all strs) take SortPlainKeys: nothing can observe the order
// of their comparisons, and the stable result is the same.
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "object/iteration/iter.h"
#include "object/numbers/compensated_sum.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/text/str.h"
#include "object/operators/binary.h"
#include "object/operators/plainsort.h"
#include "object/operators/truth.h"
#include "token/token.h"

namespace builtins {

using namespace object;

namespace {

constexpr int64_t kLess = int64_t(token::Type::Less);
constexpr int64_t kGreater = int64_t(token::Type::Greater);
constexpr int64_t kPlus = int64_t(token::Type::Plus);

// Whether `item OP best` holds; the comparison's error is the call's.
Result<bool> beats(int64_t op, const Value& item, const Value& best) {
  return Truthy(TRY(Binary(op, item, best)));
}

// `item OP best` for two ints, two floats or two strs, settled without a
// call (UTF-8 byte order is code point order); nullopt for anything else.
std::optional<bool> quickBeats(int64_t op, const Value& item, const Value& best) {
  if (item.IsSmallInt() && best.IsSmallInt())
    return op == kLess ? item.AsSmallInt() < best.AsSmallInt() : item.AsSmallInt() > best.AsSmallInt();
  if (item.IsFloat() && best.IsFloat())
    return op == kLess ? item.AsFloat() < best.AsFloat() : item.AsFloat() > best.AsFloat();
  if (auto* a = item.dyn<Str>()) {
    if (auto* b = best.dyn<Str>()) return op == kLess ? a->view() < b->view() : a->view() > b->view();
  }
  return std::nullopt;
}

// min or max of a list or tuple read in place. A comparison that runs
// script code may change the list: the length and the item are read again
// every step, and the item compared is held.
Result<Value> minMaxOfItems(const Value& seq, const char* name, int64_t op) {
  auto itemsOf = [&seq]() -> std::span<const Value> {
    if (auto* l = seq.dyn<List>()) return l->items;
    return seq.as<Tuple>()->items();
  };
  if (itemsOf().empty()) return Err("ValueError", std::string(name) + "() arg is an empty sequence");
  Value best = itemsOf()[0];
  for (size_t i = 1; i < itemsOf().size(); i++) {
    const Value& item = itemsOf()[i];
    if (std::optional<bool> quick = quickBeats(op, item, best)) {
      if (*quick) best = item;
      continue;
    }
    Value held = item;
    if (TRY(beats(op, held, best))) best = std::move(held);
  }
  return best;
}

Result<Value> minMaxPositional(Args args, const char* name, int64_t op) {
  if (args.size() == 1 && (args[0].Is(Kind::List) || args[0].Is(Kind::Tuple)))
    return minMaxOfItems(args[0], name, op);
  std::vector<Value> items;
  if (args.size() == 1) {
    auto got = collect(args[0]);
    if (got.is_error()) return typeError(std::string(name) + "() argument is not iterable");
    items = got.take_value();
  } else {
    items.assign(args.begin(), args.end());
  }
  if (items.empty()) return Err("ValueError", std::string(name) + "() arg is an empty sequence");
  size_t best = 0;
  for (size_t i = 1; i < items.size(); i++) {
    std::optional<bool> quick = quickBeats(op, items[i], items[best]);
    if (quick ? *quick : TRY(beats(op, items[i], items[best]))) best = i;
  }
  return items[best];
}

Result<Value> minMaxKeyword(Args args, Kwargs kwargs, const char* name, int64_t op) {
  // Several arguments are compared where they are; one is an iterable.
  std::vector<Value> collected;
  if (args.size() == 1) collected = TRY(collect(args[0]));
  Args items = args.size() == 1 ? Args(collected) : args;
  Value key;
  std::optional<Value> deflt;
  for (const Kwarg& k : kwargs) {
    std::string_view n = k.name->view();
    if (n == "key") key = k.value;
    else if (n == "default") deflt = k.value;
    else return typeError("'" + std::string(n) + "' is an invalid keyword argument for " + name + "()");
  }
  if (items.empty()) {
    if (deflt) return *deflt;
    return Err("ValueError", std::string(name) + "() arg is an empty sequence");
  }
  auto keyOf = [&](const Value& item) -> Result<Value> {
    if (key.IsNone()) return item;
    Value arg[1] = {item};
    return Apply(key, arg);
  };
  size_t best = 0;
  Value bestKey = TRY(keyOf(items[0]));
  for (size_t i = 1; i < items.size(); i++) {
    Value k = TRY(keyOf(items[i]));
    if (TRY(beats(op, k, bestKey))) {
      best = i;
      bestKey = std::move(k);
    }
  }
  return items[best];
}

// The stable sort over a permutation of positions.
class PermutationSort {
 public:
  PermutationSort(const std::vector<Value>& keys, int64_t op) : keys_(keys), op_(op) {
    perm_.resize(keys.size());
    for (size_t i = 0; i < perm_.size(); i++) perm_[i] = i;
  }

  void Run() {
    size_t n = perm_.size(), block = 20;
    size_t a = 0, b = block;
    for (; b <= n; a = b, b += block) insertionSort(a, b);
    insertionSort(a, n);
    while (block < n) {
      a = 0;
      b = 2 * block;
      for (; b <= n; a = b, b += 2 * block) symMerge(a, a + block, b);
      if (a + block < n) symMerge(a, a + block, n);
      block *= 2;
    }
  }

  const std::vector<size_t>& perm() const { return perm_; }
  std::optional<Error>& error() { return error_; }

 private:
  bool less(size_t i, size_t j) {
    // Stopped by the run bound: the rest of the sort compares nothing.
    if (stopped_) return false;
    auto r = Binary(op_, keys_[perm_[i]], keys_[perm_[j]]);
    if (r.is_error()) {
      error_ = r.take_error();
      return false;
    }
    return Truthy(r.value());
  }
  void swap(size_t i, size_t j) { std::swap(perm_[i], perm_[j]); }

  // The run bound, counted by the elements a step of the sort covers.
  void poll(size_t units) {
    if (stopped_) return;
    if (auto st = BoundPoll(static_cast<int64_t>(units)); st.is_error()) [[unlikely]] {
      stopped_ = true;
      error_ = st.take_error();
    }
  }

  void insertionSort(size_t a, size_t b) {
    poll(b - a);
    for (size_t i = a + 1; i < b; i++)
      for (size_t j = i; j > a && less(j, j - 1); j--) swap(j, j - 1);
  }

  // Merges the sorted runs [a, m) and [m, b) in place (Kim and Kutzner).
  void symMerge(size_t a, size_t m, size_t b) {
    poll(1);
    if (m - a == 1) {
      size_t i = m, j = b;
      while (i < j) {
        size_t h = (i + j) / 2;
        if (less(h, a)) i = h + 1;
        else j = h;
      }
      for (size_t k = a; k + 1 < i; k++) swap(k, k + 1);
      return;
    }
    if (b - m == 1) {
      size_t i = a, j = m;
      while (i < j) {
        size_t h = (i + j) / 2;
        if (!less(m, h)) i = h + 1;
        else j = h;
      }
      for (size_t k = m; k > i; k--) swap(k, k - 1);
      return;
    }
    size_t mid = (a + b) / 2, n = mid + m, start, r;
    if (m > mid) {
      start = n - b;
      r = mid;
    } else {
      start = a;
      r = m;
    }
    size_t p = n - 1;
    while (start < r) {
      size_t c = (start + r) / 2;
      if (!less(p - c, c)) start = c + 1;
      else r = c;
    }
    size_t end = n - start;
    if (start < m && m < end) rotate(start, m, end);
    if (a < start && start < mid) symMerge(a, start, mid);
    if (mid < end && end < b) symMerge(mid, end, b);
  }

  void swapRange(size_t a, size_t b, size_t n) {
    for (size_t i = 0; i < n; i++) swap(a + i, b + i);
  }
  void rotate(size_t a, size_t m, size_t b) {
    size_t i = m - a, j = b - m;
    while (i != j) {
      if (i > j) {
        swapRange(m - i, m, j);
        i -= j;
      } else {
        swapRange(m - i, m + j - i, i);
        j -= i;
      }
    }
    swapRange(m - i, m, i);
  }

  const std::vector<Value>& keys_;
  int64_t op_;
  std::vector<size_t> perm_;
  std::optional<Error> error_;
  bool stopped_ = false;
};

Result<Value> sortItems(std::vector<Value> items, const Value& key, bool reverse) {
  std::vector<Value> keys;
  if (key.IsNone() || !hooks().call) {
    keys = items;
  } else {
    keys.reserve(items.size());
    for (const Value& item : items) {
      Value arg[1] = {item};
      keys.push_back(TRY(Apply(key, arg)));
    }
  }
  std::vector<size_t> perm;
  if (!TRY(SortPlainKeys(keys, reverse, perm))) {
    PermutationSort sort(keys, reverse ? kGreater : kLess);
    sort.Run();
    if (sort.error()) return std::move(*sort.error());
    perm = sort.perm();
  }
  std::vector<Value> out;
  out.reserve(items.size());
  for (size_t i : perm) out.push_back(items[i]);
  return Value(NewList(std::move(out)));
}

}  // namespace

Result<Value> minFn(OutputSink&, Args args) { return minMaxPositional(args, "min", kLess); }
Result<Value> maxFn(OutputSink&, Args args) { return minMaxPositional(args, "max", kGreater); }
Result<Value> minKw(OutputSink&, Args args, Kwargs kwargs) { return minMaxKeyword(args, kwargs, "min", kLess); }
Result<Value> maxKw(OutputSink&, Args args, Kwargs kwargs) { return minMaxKeyword(args, kwargs, "max", kGreater); }

Result<Value> sumFn(OutputSink&, Args args) {
  if (args.empty() || args.size() > 2) return typeError("sum() takes 1 or 2 arguments");
  Stepper it = TRY(Stepper::Open(args[0]));
  Value total = args.size() == 2 ? args[1] : MakeInt(0);
  // Floating-point mode: the language's compensated sum.
  bool floating = false;
  object::CompensatedSum acc;
  while (true) {
    IterStep step = TRY(it.Next());
    if (!step.more) break;
    const Value& item = step.value;
    if (!floating && item.IsFloat() && AsFloat(total, acc.s)) {
      floating = true;
      acc.c = 0;
    }
    if (!floating) {
      int64_t r;
      if (total.IsSmallInt() && item.IsSmallInt() && !__builtin_add_overflow(total.AsSmallInt(), item.AsSmallInt(), &r))
        total = Value::Int(r);
      else
        total = TRY(Binary(kPlus, total, item));
      continue;
    }
    double x;
    if (!AsFloat(item, x))
      return typeError("unsupported operand type(s) for +: 'float' and '" + typeName(item) + "'");
    if (item.IsFloat()) acc.Add(x);
    else acc.AddPlain(x);
  }
  if (floating) return Value::Float(acc.Total());
  return total;
}

Result<Value> sortedFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("sorted() takes 1 argument");
  return sortItems(TRY(collect(args[0])), Value(), false);
}

Result<Value> sortedKw(OutputSink&, Args args, Kwargs kwargs) {
  if (args.size() != 1) return typeError("sorted expected 1 positional argument");
  std::vector<Value> items = TRY(collect(args[0]));
  Value key;
  bool reverse = false;
  for (const Kwarg& k : kwargs) {
    std::string_view n = k.name->view();
    if (n == "key") key = k.value;
    else if (n == "reverse") reverse = Truthy(k.value);
    else return typeError("'" + std::string(n) + "' is an invalid keyword argument for sorted()");
  }
  return sortItems(std::move(items), key, reverse);
}

}  // namespace builtins
