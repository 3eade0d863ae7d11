// The _npkernels module: native loops under the script packages (numpy,
// scipy, pandas, PIL), private to them. Each entry computes exactly what
// the script code it serves computed element by element in the language,
// in the same order and with the same value rules; where an element would
// make the language's loop raise (a NaN where an int is made), the entry
// answers None and the caller keeps its own loop, so errors stay the
// language's. _npcore's entry list stays as it is. Entries of one concept
// live in files of their own (npkernels.h).
#include <cmath>
#include <cstdint>
#include <limits>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "array/linalg.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "modules/npcore/npbuf.h"
#include "modules/npcore/npkernels.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/numbers/round.h"
#include "object/operators/truth.h"
#include "object/text/str.h"
#include "object/text/bytes.h"

namespace builtins {

namespace {

using namespace object;
using array::Buffer;
using npcore::Fail;
using npcore::IntArg;
using npcore::WantBuf;

// u8bytes(buf): bytes([int(v) & 255 for v in values]). int() truncates
// toward zero and & 255 keeps the low byte of the two's complement; a value
// of 2^63 or more in magnitude is a multiple of 2^11, so its low byte is 0.
// A NaN or an infinity makes int() raise: None, for the caller's loop.
Result<Value> k_u8bytes(const Value&, Args args) {
  Buffer* b = TRY(WantBuf(args, 0, "u8bytes"));
  array::F64View v(*b);
  std::string out(v.size(), '\0');
  for (size_t i = 0; i < v.size(); i++) {
    const double x = v[i];
    if (!std::isfinite(x)) return Value();
    const double t = std::trunc(x);
    out[i] = std::fabs(t) < 9223372036854775808.0 ? static_cast<char>(static_cast<uint64_t>(static_cast<int64_t>(t)) & 255u)
                                                 : '\0';
  }
  return Value(NewBytes(std::move(out)));
}

// slogdet(buf, n): (sign, log of the absolute determinant) of the n x n
// matrix, the pivots' logarithms summed (array::SignLogDet).
Result<Value> k_slogdet(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "slogdet"));
  int64_t n = TRY(IntArg(args, 1, "slogdet"));
  if (n < 0 || n > array::kMaxLapackDim) return Err("ValueError", "slogdet: order " + std::to_string(n) + " is out of range");
  const size_t un = static_cast<size_t>(n);
  if (a->n() < un * un) return Err("ValueError", "slogdet: the matrix holds fewer than n x n values");
  array::F64View m(*a);
  double sign = 1.0, logabs = 0.0;
  array::ErrText e = array::SignLogDet(m.data(), un, &sign, &logabs);
  if (!e.empty()) return Fail(e);
  return Value(NewTuple({Value::Float(sign), Value::Float(logabs)}));
}

// running_sum(buf): a series' cumulative sum over a "float64" or "int64"
// column, missing values skipped: NaN stays NaN at its place and the
// running sum goes on past it; the first present value starts the sum as
// it is (so -0.0 stays -0.0). The language summed an int column's values
// as exact integers, so an int column whose running sum leaves the range
// where doubles are exact (2^53), or that holds a value that is not whole,
// answers None, as does any other dtype.
Result<Value> k_running_sum(const Value&, Args args) {
  Buffer* b = TRY(WantBuf(args, 0, "running_sum"));
  const bool ints = b->dtype == "int64";
  if (!ints && b->dtype != "float64") return Value();
  array::F64View v(*b);
  TRY(npcore::CheckCount(static_cast<int64_t>(v.size())));
  array::Store<double> out(v.size());
  double acc = 0.0;
  bool started = false;
  constexpr double kExact = 9007199254740992.0;  // 2^53
  for (size_t i = 0; i < v.size(); i++) {
    const double x = v[i];
    if (std::isnan(x)) {
      out[i] = x;
      continue;
    }
    if (ints && x != std::trunc(x)) return Value();  // read as its int by the language
    acc = started ? acc + x : x;
    started = true;
    if (ints && !(std::fabs(acc) < kExact)) return Value();
    out[i] = acc;
  }
  return npcore::Wrap(array::FromF64(std::move(out), b->dtype));
}

// fill_nan(buf, value): a "float64" buffer's values with every NaN
// replaced by the number value (a series' fillna on a float column).
Result<Value> k_fill_nan(const Value&, Args args) {
  Buffer* b = TRY(WantBuf(args, 0, "fill_nan"));
  double fill = 0.0;
  if (args.size() < 2 || !npcore::NpFloat(args[1], fill)) return Err("TypeError", "fill_nan: the value must be a number");
  array::F64View v(*b);
  TRY(npcore::CheckCount(static_cast<int64_t>(v.size())));
  array::Store<double> out(v.size());
  for (size_t i = 0; i < v.size(); i++) out[i] = std::isnan(v[i]) ? fill : v[i];
  return npcore::Wrap(array::FromF64(std::move(out), "float64"));
}

// One sort key column for argsort_keys: numbers from a buffer, or texts.
struct SortKey {
  std::unique_ptr<array::F64View> nums;
  std::vector<std::string_view> texts;
  std::vector<Value> hold;  // keeps the texts alive
  int Compare(size_t a, size_t b) const {
    if (nums) {
      const double x = (*nums)[a], y = (*nums)[b];
      return x < y ? -1 : y < x ? 1 : 0;
    }
    const int c = texts[a].compare(texts[b]);  // byte order of UTF-8 is code-point order
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
};

// A key column the language would compare as a total order: a "float64"
// buffer without NaN, an "int64" buffer of whole values within 2^53 (as
// exact as the language's ints), a "bool" buffer, or a list of str alone.
// Anything else: false, and the caller sorts in the language.
bool ReadSortKey(const Value& v, size_t n, bool nanAllowed, SortKey& out) {
  if (array::Buffer* b = npcore::BufOf(v)) {
    const bool ints = b->dtype == "int64";
    if (!ints && b->dtype != "float64" && b->dtype != "bool") return false;
    out.nums = std::make_unique<array::F64View>(*b);
    if (out.nums->size() != n) return false;
    for (size_t i = 0; i < n; i++) {
      const double x = (*out.nums)[i];
      if (std::isnan(x) && !nanAllowed) return false;
      if (ints && (x != std::trunc(x) || !(std::fabs(x) < 9007199254740992.0))) return false;
    }
    return true;
  }
  auto* list = v.dyn<List>();
  if (!list || list->items.size() != n) return false;
  out.hold = list->items;
  out.texts.reserve(n);
  for (const Value& item : out.hold) {
    auto* t = item.dyn<Str>();
    if (!t) return false;
    out.texts.push_back(t->view());
  }
  return true;
}

// argsort_keys(keys, descending, nan_last=False): the row order of a
// stable sort on the tuples of the key columns (a list of columns of equal
// length), equal tuples keeping their order in either direction, as the
// language's sort with reverse does; an "int64" buffer of positions, or
// None when a column is not one ReadSortKey takes. With nan_last and one
// numeric key, NaN rows are left out of the sort and follow it in their
// order (a series' sort_values, which sorts the present values only).
Result<Value> k_argsort_keys(const Value&, Args args) {
  if (args.size() < 2) return Err("TypeError", "argsort_keys: expected 2 or 3 arguments");
  auto* cols = args[0].dyn<List>();
  if (!cols || cols->items.empty()) return Value();
  const bool descending = TRY(object::TruthyErr(args[1]));
  const bool nanLast = args.size() > 2 && TRY(object::TruthyErr(args[2])) && cols->items.size() == 1;
  size_t n = 0;
  if (array::Buffer* b = npcore::BufOf(cols->items[0])) n = b->n();
  else if (auto* l = cols->items[0].dyn<List>()) n = l->items.size();
  else return Value();
  TRY(npcore::CheckCount(static_cast<int64_t>(n)));
  std::vector<SortKey> keys(cols->items.size());
  for (size_t k = 0; k < keys.size(); k++)
    if (!ReadSortKey(cols->items[k], n, nanLast, keys[k])) return Value();
  std::vector<int64_t> order, missing;
  order.reserve(n);
  for (size_t i = 0; i < n; i++) {
    if (nanLast && keys[0].nums && std::isnan((*keys[0].nums)[i])) missing.push_back(static_cast<int64_t>(i));
    else order.push_back(static_cast<int64_t>(i));
  }
  std::stable_sort(order.begin(), order.end(), [&](int64_t a, int64_t b) {
    for (const SortKey& k : keys) {
      const int c = k.Compare(static_cast<size_t>(a), static_cast<size_t>(b));
      if (c != 0) return descending ? c > 0 : c < 0;
    }
    return false;
  });
  order.insert(order.end(), missing.begin(), missing.end());
  array::Store<double> out(n);
  for (size_t i = 0; i < n; i++) out[i] = static_cast<double>(order[i]);
  return npcore::Wrap(array::FromF64(std::move(out), "int64"));
}

// round_float(buf, digits): the language's round(v, digits) of every
// value of a "float64" buffer. The exact rule is the correctly rounded
// decimal (object::roundFloatHalfEven); for the common case, where v·10^d
// is below 2^52 and clearly away from a half, rounding the product to an
// integer k and dividing by 10^d gives the same double, since k and 10^d
// are exact and the division is correctly rounded.
Result<Value> k_round_float(const Value&, Args args) {
  Buffer* b = TRY(WantBuf(args, 0, "round_float"));
  int64_t digits = TRY(IntArg(args, 1, "round_float"));
  array::F64View v(*b);
  TRY(npcore::CheckCount(static_cast<int64_t>(v.size())));
  array::Store<double> out(v.size());
  static const double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool fast = digits >= 0 && digits <= 22;
  const double p = fast ? kTens[digits] : 1.0;
  for (size_t i = 0; i < v.size(); i++) {
    const double x = v[i];
    if (fast) {
      const double y = x * p;
      const double ay = std::fabs(y);
      if (ay < 4503599627370496.0) {  // 2^52: the product's error is below a quarter
        const double frac = ay - std::floor(ay);
        if (std::fabs(frac - 0.5) > 4 * std::numeric_limits<double>::epsilon() * (ay + 1)) {
          out[i] = std::nearbyint(y) / p;
          continue;
        }
      }
    }
    out[i] = object::roundFloatHalfEven(x, digits);
  }
  return npcore::Wrap(array::FromF64(std::move(out), "float64"));
}

// maxmin(x, y, smaller): max(x, y) (min with smaller) of the language per
// element, x and y each a "float64" buffer of one length or a number: the
// first operand unless the second is strictly greater (smaller), so a NaN
// first stays and a NaN second never wins.
Result<Value> k_maxmin(const Value&, Args args) {
  if (args.size() < 3) return Err("TypeError", "maxmin: expected 3 arguments");
  const bool smaller = TRY(object::TruthyErr(args[2]));
  std::unique_ptr<array::F64View> xs, ys;
  double xn = 0, yn = 0;
  if (Buffer* b = npcore::BufOf(args[0])) xs = std::make_unique<array::F64View>(*b);
  else if (!npcore::NpFloat(args[0], xn)) return Err("TypeError", "maxmin: operands must be arrays or numbers");
  if (Buffer* b = npcore::BufOf(args[1])) ys = std::make_unique<array::F64View>(*b);
  else if (!npcore::NpFloat(args[1], yn)) return Err("TypeError", "maxmin: operands must be arrays or numbers");
  if (!xs && !ys) return Err("TypeError", "maxmin: an operand must be an array");
  const size_t n = xs ? xs->size() : ys->size();
  if (xs && ys && ys->size() != n) return Err("ValueError", "maxmin: operands of different lengths");
  TRY(npcore::CheckCount(static_cast<int64_t>(n)));
  array::Store<double> out(n);
  for (size_t i = 0; i < n; i++) {
    const double x = xs ? (*xs)[i] : xn, y = ys ? (*ys)[i] : yn;
    out[i] = (smaller ? y < x : y > x) ? y : x;
  }
  return npcore::Wrap(array::FromF64(std::move(out), "float64"));
}

}  // namespace

Ref<Module> NpkernelsModule() {
  return ModuleBuilder("_npkernels")
      .fn("u8bytes", k_u8bytes)
      .fn("slogdet", k_slogdet)
      .fn("running_sum", k_running_sum)
      .fn("fill_nan", k_fill_nan)
      .fn("argsort_keys", k_argsort_keys)
      .fn("round_float", k_round_float)
      .fn("maxmin", k_maxmin)
      .fn("cdist", npkernels::Cdist)
      .fn("nearest", npkernels::Nearest)
      .fn("kendall_counts", npkernels::KendallCounts)
      .fn("lu", npkernels::Lu)
      .fn("convolve_full", npkernels::ConvolveFull)
      .fn("linear_filter", npkernels::LinearFilter)
      .fn("local_maxima", npkernels::LocalMaxima)
      .fn("interp_linear", npkernels::InterpLinear)
      .fn("spline_eval", npkernels::SplineEval)
      .fn("parse_datetimes", npkernels::ParseDatetimes)
      .build();
}

}  // namespace builtins
