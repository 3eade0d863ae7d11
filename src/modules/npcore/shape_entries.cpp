// Shape-aware entries: bcast, bcastshape, concatflat, concatcols and the
// two-dimensional reduction reduce_axis.
#include <cmath>

#include "array/kernels.h"
#include "array/parallel.h"
#include "builtins/common.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"

namespace builtins::npcore {

using namespace object;
using array::Buffer;

namespace {

// Spreads a buffer of shape sh to shape t.
Result<Value> bcast(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "bcast"));
  array::Shape sh = TRY(IntListArg(args, 1, "bcast"));
  array::Shape t = TRY(IntListArg(args, 2, "bcast"));
  bool same = false;
  auto r = array::BroadcastBuf(*a, sh, t, &same);
  if (!r.ok()) return Fail(r.error());
  // If the shape needs no change the argument itself is returned, not a copy, so a caller that
  // writes to the result also writes to the input.
  if (same) return args[0];
  return Wrap(r.take());
}

// Works on shapes alone, without any buffer, and returns the common shape as a tuple of ints.
// Incompatible shapes come back as the kernel's error.
Result<Value> bcastshape(const Value&, Args args) {
  array::Shape a = TRY(IntListArg(args, 0, "bcastshape"));
  array::Shape b = TRY(IntListArg(args, 1, "bcastshape"));
  auto r = array::BcastShape(a, b);
  if (!r.ok()) return Fail(r.error());
  std::vector<Value> items;
  for (int64_t d : r.value()) items.push_back(Value::Int(d));
  return Value(NewTuple(std::move(items)));
}

Result<Value> concatflat(const Value&, Args args) {
  auto bufs = TRY(BufArgList(args, 0, "concatflat"));
  return WrapRes(array::ConcatFlat(bufs));
}

// Joins buffers side by side, given a shared row count and a list with the width of each.
// Arguments are checked from left to right, so the first bad one is reported.
Result<Value> concatcols(const Value&, Args args) {
  auto bufs = TRY(BufArgList(args, 0, "concatcols"));
  if (args.size() < 2) return Err("TypeError", "concatcols: missing argument 2");
  int64_t rows;
  // rows has no value until ExactInt succeeds, so that test must stay to the left of the sign
  // test.
  if (!ExactInt(args[1], rows) || rows < 0) return Err("TypeError", "concatcols: rows must be a non-negative int");
  if (args.size() < 3) return Err("TypeError", "concatcols: missing argument 3");
  auto* wl = args[2].dyn<List>();
  if (!wl) return Err("TypeError", "concatcols: widths must be a list");
  std::vector<int64_t> widths;
  for (size_t k = 0; k < wl->items.size(); k++) {
    int64_t w;
    if (!ExactInt(wl->items[k], w)) return Err("TypeError", "concatcols: width " + std::to_string(k) + " is not an int");
    widths.push_back(w);
  }
  return WrapRes(array::ConcatCols(bufs, rows, widths));
}

// Mean is folded exactly like Sum and divided once at the end.
enum class Fold { Sum, Prod, Min, Max, Mean };

// The start value that leaves the first combined value unchanged: any finite number beats
// -INFINITY for Max. Sum and Mean share 0.
double identity(Fold f) {
  switch (f) {
    case Fold::Max: return -INFINITY;
    case Fold::Min: return INFINITY;
    case Fold::Prod: return 1.0;
    default: return 0.0;
  }
}

// Folds v into acc. A NaN v fails both comparisons, so Min and Max pass over it.
void combine(Fold f, double& acc, double v) {
  switch (f) {
    case Fold::Max:
      if (v > acc) acc = v;
      break;
    case Fold::Min:
      if (acc > v) acc = v;
      break;
    case Fold::Prod: acc *= v; break;
    default: acc += v; break;
  }
}

// Reduces a row-major rows x cols buffer. Axis 1 gives one result per row; any other axis value
// gives one per column.
Result<Value> reduceAxis(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "reduce_axis"));
  int64_t rows = TRY(IntArg(args, 1, "reduce_axis")), cols = TRY(IntArg(args, 2, "reduce_axis"));
  int64_t axis = TRY(IntArg(args, 3, "reduce_axis"));
  std::string op = TRY(StrArg(args, 4, "reduce_axis"));
  Fold f;
  if (op == "sum")
    f = Fold::Sum;
  else if (op == "prod")
    f = Fold::Prod;
  else if (op == "min")
    f = Fold::Min;
  else if (op == "max")
    f = Fold::Max;
  else if (op == "mean")
    f = Fold::Mean;
  else
    return Err("ValueError", "reduce_axis: unknown operation '" + op + "'");
  if (rows < 0 || cols < 0) return Err("ValueError", "reduce_axis: negative dimensions are not allowed");
  // Dividing avoids the overflow that rows * cols could have, and the cols > 0 test avoids a
  // division by zero. With 12 elements and 4 columns, up to 3 rows pass.
  if (cols > 0 && rows > static_cast<int64_t>(a->n()) / cols)
    return Err("ValueError", "reduce_axis: " + std::to_string(a->n()) + " elements do not fill " +
                                 std::to_string(rows) + " x " + std::to_string(cols));
  // Bounds the result's length, which the test above does not do when the other dimension is 0:
  // any number of rows passes with no columns.
  TRY(CheckCount(axis == 1 ? rows : cols));
  // Sums and products of bools are counts, so they become int64; the minimum and maximum of bools
  // stay bool.
  std::string dt = f == Fold::Mean ? "float64" : (a->dtype == "bool" && f != Fold::Min && f != Fold::Max) ? "int64" : a->dtype;
  array::F64View x(*a);
  size_t R = static_cast<size_t>(rows), C = static_cast<size_t>(cols);
  const double* v = x.data();
  array::Store<double> out;
  if (axis == 1) {
    out = array::Store<double>::Filled(R, 0.0);
    // Rows are independent and each call writes only its own range of out, so no locking is
    // needed.
    array::ParallelFor(R, [&](size_t lo, size_t hi) {
      for (size_t i = lo; i < hi; i++) {
        const double* row = v + i * C;
        double r;
        if (f == Fold::Sum || f == Fold::Mean) {
          r = array::PairwiseSum(row, C);
          if (f == Fold::Mean) r /= static_cast<double>(C);
        } else if (f == Fold::Prod) {
          r = array::ProdBuf(row, C);
        } else if (C == 0) {
          r = identity(f);  // an empty row has no extreme: the identity, as along axis 0
        } else {
          r = row[0];
          for (size_t j = 1; j < C; j++) {
            // Only Min and Max get here. Both comparisons are strict, so equal values leave r
            // alone.
            if (f == Fold::Max ? row[j] > r : r > row[j]) r = row[j];
          }
        }
        out[i] = r;
      }
    });
  } else {
    // Starting from the identity also settles the case of no rows: sum gives 0, prod 1, min
    // INFINITY.
    out = array::Store<double>::Filled(C, identity(f));
    size_t w = static_cast<size_t>(array::WorkerCount());
    if (C == 0) {
      // no columns: nothing to fold, however many rows
    } else if (R < 64 || w < 2) {
      for (size_t i = 0; i < R; i++)
        for (size_t j = 0; j < C; j++) combine(f, out[j], v[i * C + j]);
    } else {
      // Both divisions round up. 100 rows and 8 workers give chunks of 13 and 8 parts, the last
      // holding 9 rows. 65 rows and 16 workers give chunks of 5 and only 13 parts.
      size_t chunk = (R + w - 1) / w, parts = (R + chunk - 1) / chunk;
      // Each part has its own accumulators, so the threads never write to the same column totals.
      std::vector<array::Store<double>> partial(parts);
      // The row chunks follow R and the worker count alone, so the partial
      // folds combine alike under any load; only the threads follow it.
      array::RunParts(parts, array::Threads(R * C), [&](size_t p) {
        partial[p] = array::Store<double>::Filled(C, identity(f));
        for (size_t i = p * chunk; i < std::min(R, (p + 1) * chunk); i++)
          for (size_t j = 0; j < C; j++) combine(f, partial[p][j], v[i * C + j]);
      });
      // Merged on one thread in part order, since the rounding of a floating-point sum depends on
      // the order.
      for (size_t p = 0; p < parts; p++)
        for (size_t j = 0; j < C; j++) combine(f, out[j], partial[p][j]);
    }
    // The partial folds hold plain sums, so the division by the full row count has to wait until
    // they are merged. With no rows this is 0 / 0, a NaN.
    if (f == Fold::Mean)
      for (size_t j = 0; j < C; j++) out[j] /= static_cast<double>(R);
  }
  // Results keep 64-bit values; an "int64" or "bool" tag makes them exact.
  if (dt == "int64") return Wrap(array::FromF64(std::move(out), "int64"));
  Buffer b;
  b.dtype = dt;
  b.f64 = std::move(out);
  return Wrap(std::move(b));
}

}  // namespace

// New entries go above the closing null row.
const EntryRow kShapeEntries[] = {
    {"bcast", bcast},           {"bcastshape", bcastshape},   {"concatflat", concatflat},
    {"concatcols", concatcols}, {"reduce_axis", reduceAxis}, {nullptr, nullptr},
};

}  // namespace builtins::npcore
