// Grouping entries: factorize (codes by first appearance) and group_reduce
// (one result per group). Codes are checked against the group count before
// any accumulator is touched.
#include <cmath>
#include <unordered_map>

#include "array/kernels.h"
#include "builtins/common.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/iteration/iter.h"
#include "object/text/repr.h"
#include "object/text/str.h"

namespace builtins::npcore {

using namespace object;
using array::Buffer;
using array::StoreKind;

namespace {

// The pair both factorize paths hand back: codes[i] is the position in keys of the key for element
// i.
Value result(array::Store<int64_t> codes, std::vector<Value> keys) {
  return Value(NewTuple({Wrap(array::FromI64(std::move(codes))), Value(NewList(std::move(keys)))}));
}

Result<Value> factorize(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "factorize: missing argument 1");
  std::vector<Value> keys;
  if (Buffer* b = BufOf(args[0])) {
    size_t n = b->n();
    array::Store<int64_t> codes(n);
    // Integers are hashed as integers; through the double view, 2^53 and 2^53 + 1 would fall into
    // one group.
    if (b->kind == StoreKind::I64) {
      std::unordered_map<int64_t, int64_t> seen;
      for (size_t i = 0; i < n; i++) {
        // The code offered is the current key count, which is the position a new key is about to
        // take. For 7, 3, 7 the codes are 0, 1, 0 and the keys 7, 3. The key must be pushed after
        // the insertion, or the two would drift apart.
        auto [it, fresh] = seen.try_emplace(b->i64[i], static_cast<int64_t>(keys.size()));
        if (fresh) keys.push_back(ElemValue(*b, i));
        codes[i] = it->second;
      }
      return result(std::move(codes), std::move(keys));
    }
    array::F64View x(*b);
    std::unordered_map<double, int64_t> seen;  // -0.0 and 0.0 hash and compare equal
    for (size_t i = 0; i < n; i++) {
      double v = x[i];
      if (std::isnan(v)) {  // every NaN is a key of its own
        // So NaN, 1, NaN gives the codes 0, 1, 2 and three keys. These keys skip the map but still
        // advance keys.size(), which keeps later codes in step.
        codes[i] = static_cast<int64_t>(keys.size());
        keys.push_back(NumberFor(v, b->dtype));
        continue;
      }
      auto [it, fresh] = seen.try_emplace(v, static_cast<int64_t>(keys.size()));
      if (fresh) keys.push_back(NumberFor(v, b->dtype));
      codes[i] = it->second;
    }
    return result(std::move(codes), std::move(keys));
  }
  std::vector<Value> items = TRY(IterValues(args[0]));
  array::Store<int64_t> codes(items.size());
  // General objects are grouped by their repr text, so they need not be hashable. 1 and 1.0 stay
  // apart because their texts differ; items with equal text share a code, and the first one met
  // becomes the key.
  std::unordered_map<std::string, int64_t> seen;
  for (size_t i = 0; i < items.size(); i++) {
    auto [it, fresh] = seen.try_emplace(Repr(items[i]), static_cast<int64_t>(keys.size()));
    if (fresh) keys.push_back(items[i]);
    codes[i] = it->second;
  }
  return result(std::move(codes), std::move(keys));
}

Result<Value> groupReduce(const Value&, Args args) {
  Buffer* cb = TRY(WantBuf(args, 0, "group_reduce"));
  int64_t ng = TRY(IntArg(args, 1, "group_reduce"));
  if (args.size() < 3) return Err("TypeError", "group_reduce: missing argument 3");
  std::string name = TRY(StrArg(args, 3, "group_reduce"));
  array::GroupOp op;
  // The three names share one fold: "mean" divides the sums by the counts at the end, and "count"
  // reads the counts alone.
  if (name == "sum" || name == "mean" || name == "count")
    op = array::GroupOp::Sum;
  else if (name == "std")
    op = array::GroupOp::SumSq;
  else if (name == "prod")
    op = array::GroupOp::Prod;
  else if (name == "min")
    op = array::GroupOp::Min;
  else if (name == "max")
    op = array::GroupOp::Max;
  else
    op = array::GroupOp::Sum;  // any other name sums, as a float
  if (ng < 0) return Err("ValueError", "group_reduce: negative group count");
  TRY(CheckCount(ng));
  // The values, as 64-bit floats, and whether they are integer-like.
  array::Store<double> own;
  // Points into view or own, whichever the branch below fills. Both live in the function's scope
  // so that the pointer is still good when GroupFold runs.
  const double* vals;
  size_t nv;
  bool intLike;
  std::optional<array::F64View> view;
  if (Buffer* vb = BufOf(args[2])) {
    view.emplace(*vb);
    vals = view->data();
    nv = view->size();
    intLike = vb->dtype == "int64" || vb->dtype == "bool";
  } else {
    std::vector<Value> items = TRY(IterValues(args[2]));
    own = array::Store<double>(items.size());
    // Stays true for an empty list. One value that is neither int nor bool makes all the results
    // floats.
    intLike = true;
    for (size_t i = 0; i < items.size(); i++) {
      const Value& it = items[i];
      if (!(it.IsInt() || it.IsBool())) intLike = false;
      double f = 0.0;
      if (!NpFloat(it, f)) f = 0.0;
      own[i] = f;
    }
    vals = own.data();
    nv = items.size();
  }
  array::I64View codes(*cb);
  size_t n = codes.size();
  // Extra values are allowed and ignored, since the fold runs over the n codes.
  if (nv < n)
    return Err("ValueError", "group_reduce: " + std::to_string(nv) + " values for " + std::to_string(n) + " codes");
  array::Store<int64_t> keys(n);
  for (size_t i = 0; i < n; i++) {
    int64_t g = codes[i];
    // Negative codes count back from the last group: with 3 groups, -1 means group 2 and -4 is
    // refused. The error text shows the code as it was given.
    if (g < 0 && g != INT64_MIN) g += ng;
    if (g < 0 || g >= ng)
      return Err("IndexError", "group_reduce: code " + std::to_string(codes[i]) + " is outside " +
                                   std::to_string(ng) + " groups");
    keys[i] = g;
  }
  size_t G = static_cast<size_t>(ng);
  // Each fold starts from its identity, so the first value of a group replaces or combines with it
  // cleanly. A group with no codes keeps this value.
  double start = op == array::GroupOp::Min ? INFINITY : op == array::GroupOp::Max ? -INFINITY
                 : op == array::GroupOp::Prod ? 1.0 : 0.0;
  array::Store<double> acc = array::Store<double>::Filled(G, start);
  array::Store<double> sumsq = array::Store<double>::Filled(G, 0.0);
  array::Store<double> counts = array::Store<double>::Filled(G, 0.0);
  array::GroupFold(op, keys.data(), vals, n, acc.data(), sumsq.data(), counts.data());
  std::vector<Value> out;
  out.reserve(G);
  // "mean", "std" and unknown names give floats even over integers; "count" is handled on its own
  // below.
  bool asInt = intLike && (name == "sum" || name == "min" || name == "max" || name == "prod");
  for (size_t g = 0; g < G; g++) {
    double c = counts[g];
    if (name == "count") {
      out.push_back(Value::Int(static_cast<int64_t>(c)));
    } else if (name == "std") {
      // The divisor is c - 1, so fewer than two values have no deviation and give NaN.
      if (c <= 1) {
        out.push_back(Value::Float(NAN));
      } else {
        double mean = acc[g] / c;
        // For the values 1 and 3 the sum is 4, the squares add to 10 and the mean is 2, so the
        // result is sqrt((10 - 8) / 1), about 1.414.
        out.push_back(Value::Float(std::sqrt((sumsq[g] - (mean * c) * mean) / (c - 1))));
      }
    } else if (name == "mean") {
      // An empty group returns its starting 0.0 rather than dividing zero by zero.
      out.push_back(Value::Float(c > 0 ? acc[g] / c : acc[g]));
    } else if (asInt && std::isfinite(acc[g])) {
      // Reached for finite results only: the minimum of an empty integer group is still infinite
      // and goes out as a float.
      out.push_back(Value::Int(array::TruncToInt64(acc[g])));
    } else {
      out.push_back(Value::Float(acc[g]));
    }
  }
  return Value(NewList(std::move(out)));
}

}  // namespace

const EntryRow kGroupEntries[] = {
    {"factorize", factorize}, {"group_reduce", groupReduce}, {nullptr, nullptr},
};

}  // namespace builtins::npcore
