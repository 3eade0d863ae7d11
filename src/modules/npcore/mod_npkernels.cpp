// The _npkernels module: native loops under the script packages (numpy,
// scipy, pandas, PIL), private to them. Each entry computes exactly what
// the script code it serves computed element by element in the language,
// in the same order and with the same value rules; where an element would
// make the language's loop raise (a NaN where an int is made), the entry
// answers None and the caller keeps its own loop, so errors stay the
// language's. _npcore's entry list stays as it is.
#include <cmath>
#include <cstdint>
#include <string>

#include "array/linalg.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "modules/npcore/npbuf.h"
#include "object/containers/tuple.h"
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

}  // namespace

Ref<Module> NpkernelsModule() {
  return ModuleBuilder("_npkernels")
      .fn("u8bytes", k_u8bytes)
      .fn("slogdet", k_slogdet)
      .fn("running_sum", k_running_sum)
      .fn("fill_nan", k_fill_nan)
      .build();
}

}  // namespace builtins
