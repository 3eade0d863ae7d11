// Micro-benchmark of Binary's paths: the inline int64 and float fast paths,
// the int64 kernel reached out of line (floor division), the GMP path, and
// a comparison. Each iteration is one Binary call on values held in
// registers; the loop-carried dependence keeps the compiler from folding it.
#include <benchmark/benchmark.h>

#include "object/operators/binary.h"
#include "object/numbers/int.h"

using object::Binary;
using object::Value;
using token::Type;

namespace {

constexpr int64_t op(Type t) { return static_cast<int64_t>(t); }

void IntAdd(benchmark::State& st) {
  Value acc = Value::Int(0), one = Value::Int(1);
  for (auto _ : st) acc = Binary(op(Type::Plus), acc, one).value();
  benchmark::DoNotOptimize(acc);
}
BENCHMARK(IntAdd);

void IntLess(benchmark::State& st) {
  Value a = Value::Int(3), b = Value::Int(4);
  int64_t n = 0;
  for (auto _ : st) {
    n += Binary(op(Type::Less), a, b).value().AsBool();
    benchmark::DoNotOptimize(a);
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(IntLess);

void IntFloorDiv(benchmark::State& st) {
  Value acc = Value::Int(1'000'000'007), d = Value::Int(3);
  for (auto _ : st) {
    Value q = Binary(op(Type::DoubleSlash), acc, d).value();
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(IntFloorDiv);

void FloatMul(benchmark::State& st) {
  Value acc = Value::Float(1.0), k = Value::Float(1.0000001);
  for (auto _ : st) acc = Binary(op(Type::Star), acc, k).value();
  benchmark::DoNotOptimize(acc);
}
BENCHMARK(FloatMul);

void MixedIntFloatAdd(benchmark::State& st) {
  Value acc = Value::Float(0.0), one = Value::Int(1);
  for (auto _ : st) acc = Binary(op(Type::Plus), acc, one).value();
  benchmark::DoNotOptimize(acc);
}
BENCHMARK(MixedIntFloatAdd);

void BigIntAdd(benchmark::State& st) {
  Value acc = Binary(op(Type::Plus), Value::Int(INT64_MAX), Value::Int(1)).value(), one = Value::Int(1);
  for (auto _ : st) acc = Binary(op(Type::Plus), acc, one).value();
  benchmark::DoNotOptimize(acc);
}
BENCHMARK(BigIntAdd);

}  // namespace

BENCHMARK_MAIN();
