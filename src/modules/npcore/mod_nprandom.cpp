// The _nprandom module: batches of draws from the one process-wide
// generator (array/random.h) into new buffers. Each entry reads and checks
// its arguments and allocates its result first, then holds the generator's
// lock for the whole batch, so one call's values are consecutive draws.
#include <string>

#include "array/random.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "modules/npcore/npbuf.h"
#include "object/operators/truth.h"

namespace builtins {

namespace {

using namespace object;
using npcore::IntArg;
using npcore::Wrap;

// A count argument (lenient integer): negative counts are refused and the
// size passes the allocation guard.
Result<size_t> CountArg(Args args, size_t i, const char* name) {
  int64_t n = TRY(IntArg(args, i, name));
  // The sign is tested before the cast at the end, which would turn -1 into 2^64 - 1.
  if (n < 0) return Err("ValueError", std::string(name) + ": negative count " + std::to_string(n));
  TRY(npcore::CheckCount(n));
  return static_cast<size_t>(n);
}

// A number argument: int, float or bool; anything else reads as 0.0.
Result<double> NumArg(Args args, size_t i, const char* name) {
  if (i >= args.size()) return Err("TypeError", std::string(name) + ": missing argument " + std::to_string(i + 1));
  double v = 0.0;
  (void)npcore::NpFloat(args[i], v);
  return v;
}

// Takes the store by value: callers move their filled result in as their last step and must not
// read it afterwards.
Value Floats(array::Store<double> s) { return Wrap(array::FromF64(std::move(s), "float64")); }
Value Ints(array::Store<int64_t> s) { return Wrap(array::FromI64(std::move(s))); }

// Without an argument the seed is 0. Taking the lock keeps a reseed from landing in the middle of
// another call's batch.
Result<Value> rand_seed(const Value&, Args args) {
  int64_t s = args.empty() ? 0 : npcore::LenientInt(args[0]);
  auto lock = array::RandomLock();
  array::Reseed(s);
  return Value();
}

// Makes one generator call per value in index order, so after the same seed random(2) followed by
// random(3) uses the same five draws as random(5), if nothing else draws in between.
Result<Value> rand_random(const Value&, Args args) {
  size_t n = TRY(CountArg(args, 0, "random"));
  array::Store<double> out(n);
  auto lock = array::RandomLock();
  array::Rng& g = array::TheRng();
  for (size_t i = 0; i < n; i++) out[i] = g.Uniform();
  return Floats(std::move(out));
}

Result<Value> rand_uniform(const Value&, Args args) {
  double low = TRY(NumArg(args, 0, "uniform")), high = TRY(NumArg(args, 1, "uniform"));
  size_t n = TRY(CountArg(args, 2, "uniform"));
  array::Store<double> out(n);
  // The bounds are not ordered or checked: with low 5 and high 2 the span is -3, and a draw of 0.5
  // gives 3.5, the same as for low 2 and high 5.
  const double span = high - low;
  auto lock = array::RandomLock();
  array::Rng& g = array::TheRng();
  for (size_t i = 0; i < n; i++) out[i] = low + g.Uniform() * span;
  return Floats(std::move(out));
}

Result<Value> rand_standard_normal(const Value&, Args args) {
  size_t n = TRY(CountArg(args, 0, "standard_normal"));
  array::Store<double> out(n);
  auto lock = array::RandomLock();
  array::Rng& g = array::TheRng();
  for (size_t i = 0; i < n; i++) out[i] = g.Normal();
  return Floats(std::move(out));
}

Result<Value> rand_normal(const Value&, Args args) {
  double loc = TRY(NumArg(args, 0, "normal")), scale = TRY(NumArg(args, 1, "normal"));
  size_t n = TRY(CountArg(args, 2, "normal"));
  array::Store<double> out(n);
  auto lock = array::RandomLock();
  array::Rng& g = array::TheRng();
  // The scale's sign is not checked. A draw of -1.5 with scale 2 and loc 10 gives 7.
  for (size_t i = 0; i < n; i++) out[i] = g.Normal() * scale + loc;
  return Floats(std::move(out));
}

Result<Value> rand_randint(const Value&, Args args) {
  int64_t low = TRY(IntArg(args, 0, "randint")), high = TRY(IntArg(args, 1, "randint"));
  size_t n = TRY(CountArg(args, 2, "randint"));
  int64_t span;
  if (__builtin_sub_overflow(high, low, &span)) {
    // The subtraction overflows in both directions, so the order of the bounds picks the message:
    // low 2^63 - 1 with high -2 is an empty range, while low -1 with high 2^63 - 1 is a valid
    // range whose width of 2^63 is too large.
    if (high <= low) return Err("ValueError", "low >= high");
    return Err("ValueError", "randint: high - low does not fit in 64 bits");
  }
  // An empty range is refused even when the count is 0. Past this line span is 1 to 2^63 - 1, so
  // the cast to unsigned below keeps its value.
  if (span <= 0) return Err("ValueError", "low >= high");
  array::Store<int64_t> out(n);
  auto lock = array::RandomLock();
  array::Rng& g = array::TheRng();
  // An offset of at most span - 1 keeps the sum at or below high - 1, so the addition cannot
  // overflow: low -3 and high 4 give span 7, and offset 6 gives 3.
  for (size_t i = 0; i < n; i++) out[i] = low + static_cast<int64_t>(g.Below63(static_cast<uint64_t>(span)));
  return Ints(std::move(out));
}

Result<Value> rand_permutation(const Value&, Args args) {
  size_t n = TRY(CountArg(args, 0, "permutation"));
  array::Store<int64_t> out(n);
  for (size_t i = 0; i < n; i++) out[i] = static_cast<int64_t>(i);
  auto lock = array::RandomLock();
  array::Rng& g = array::TheRng();
  // Fisher-Yates shuffle from the end. For n = 4, i takes 3, 2, 1 with bounds 4, 3, 2; the bound i
  // + 1 lets an element stay where it is. With n of 0 or 1 the body never runs and nothing is
  // drawn.
  for (size_t i = n; i-- > 1;) std::swap(out[i], out[g.Below(i + 1)]);
  return Ints(std::move(out));
}

Result<Value> rand_choice_idx(const Value&, Args args) {
  int64_t m = TRY(IntArg(args, 0, "choice_idx"));
  size_t n = TRY(CountArg(args, 1, "choice_idx"));
  bool replace = true;
  if (args.size() > 2) {
    Result<bool> t = TruthyErr(args[2]);
    replace = t.ok() && t.value();
  }
  if (replace) {
    // A population of 0 or less passes when no values are asked for, as the loop then never casts
    // m to unsigned or draws from it.
    if (m <= 0 && n > 0) return Err("ValueError", "choice_idx: population must be positive, not " + std::to_string(m));
    array::Store<int64_t> out(n);
    auto lock = array::RandomLock();
    array::Rng& g = array::TheRng();
    for (size_t i = 0; i < n; i++) out[i] = static_cast<int64_t>(g.Below(static_cast<uint64_t>(m)));
    return Ints(std::move(out));
  }
  // This also refuses every negative m, since n is at least 0, so the cast of m to size_t below
  // keeps its value.
  if (static_cast<int64_t>(n) > m)
    return Err("ValueError", "cannot take a larger sample than population when replace=False");
  // The pool holds the whole population, not just the n picks, so its size needs its own check.
  TRY(npcore::CheckCount(m));
  size_t pop = static_cast<size_t>(m);
  array::Store<int64_t> pool(pop), out(n);
  for (size_t i = 0; i < pop; i++) pool[i] = static_cast<int64_t>(i);
  auto lock = array::RandomLock();
  array::Rng& g = array::TheRng();
  for (size_t i = 0; i < n; i++) {
    // Partial Fisher-Yates: slots before i hold the picks so far, the rest are still free, so no
    // index repeats. As i < n <= pop, the bound pop - i is at least 1. With pop 5 and draws 3 then
    // 2, the first swap makes the pool 3 1 2 0 4 and the second takes slot 3, giving 3, 0.
    std::swap(pool[i], pool[i + g.Below(pop - i)]);
    out[i] = pool[i];
  }
  return Ints(std::move(out));
}

}  // namespace

Ref<Module> NprandomModule() {
  return ModuleBuilder("_nprandom")
      .fn("seed", rand_seed)
      .fn("random", rand_random)
      .fn("uniform", rand_uniform)
      .fn("standard_normal", rand_standard_normal)
      .fn("normal", rand_normal)
      .fn("randint", rand_randint)
      .fn("permutation", rand_permutation)
      .fn("choice_idx", rand_choice_idx)
      .build();
}

}  // namespace builtins
