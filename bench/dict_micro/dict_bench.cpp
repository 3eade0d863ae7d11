// Dict micro-benchmark: insert, look up and delete 10^6 int and str keys.
// Built and run by bench/dict_micro/run.sh (never part of the tests).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "object/containers/dict.h"
#include "object/text/str.h"

namespace {

using object::Dict;
using object::NewDict;
using object::NewStr;
using object::Value;

constexpr int64_t kKeys = 1'000'000;

// Built once, on the first call, and kept until exit, so the reference stays valid. The wrappers
// below call this while passing arguments, before the timed loop starts.
const std::vector<Value>& IntKeys() {
  static std::vector<Value> keys = [] {
    std::vector<Value> k;
    // Distinct keys spaced 7919 apart: 0, 7919, 15838 and so on up to 7,918,992,081, which needs
    // more than 32 bits.
    for (int64_t i = 0; i < kKeys; ++i) k.push_back(Value::Int(i * 7919));
    return k;
  }();
  return keys;
}

// Keys and separately made probes with the same texts (found by comparing
// bytes, not by pointer), as a script's computed keys would be.
const std::vector<Value>& StrKeys(bool probes) {
  auto make = [] {
    std::vector<Value> k;
    for (int64_t i = 0; i < kKeys; ++i) k.push_back(Value(NewStr("key" + std::to_string(i))));
    return k;
  };
  // The first call builds both lists, whichever one it asks for; two runs of the same lambda give
  // equal texts in separate string objects.
  static std::vector<Value> keys = make();
  static std::vector<Value> probe = make();
  return probes ? probe : keys;
}

// Each key doubles as its own value, so filling creates no further objects.
object::Ref<Dict> Filled(const std::vector<Value>& keys) {
  auto d = NewDict();
  for (const Value& k : keys) (void)d->Set(k, k);
  return d;
}

// Every iteration starts from a new empty dict, so any growth on the way to 10^6 entries is part
// of the timing.
void Insert(benchmark::State& state, const std::vector<Value>& keys) {
  for (auto _ : state) {
    auto d = NewDict();
    for (const Value& k : keys) (void)d->Set(k, k);
    benchmark::DoNotOptimize(d->size());
    state.PauseTiming();
    // Drops the dict while the clock is stopped; left to the end of the scope, its destruction
    // would be timed.
    d = nullptr;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void Lookup(benchmark::State& state, const std::vector<Value>& keys, const std::vector<Value>& probes) {
  auto d = Filled(keys);
  for (auto _ : state) {
    int64_t found = 0;
    // Lookup gives a null pointer for a missing key; summing the hits gives the loop a result that
    // the compiler must keep.
    for (const Value& k : probes) found += d->Lookup(k).value() != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void Delete(benchmark::State& state, const std::vector<Value>& keys) {
  for (auto _ : state) {
    // The previous iteration emptied its dict, so a full one is made here, off the clock.
    state.PauseTiming();
    auto d = Filled(keys);
    state.ResumeTiming();
    for (const Value& k : keys) (void)d->Delete(k);
    benchmark::DoNotOptimize(d->size());
    state.PauseTiming();
    d = nullptr;
    state.ResumeTiming();
  }
  // Three iterations report 3,000,000 items, which makes the rate per key, not per pass.
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_IntInsert(benchmark::State& s) { Insert(s, IntKeys()); }
void BM_IntLookup(benchmark::State& s) { Lookup(s, IntKeys(), IntKeys()); }
void BM_IntDelete(benchmark::State& s) { Delete(s, IntKeys()); }
void BM_StrInsert(benchmark::State& s) { Insert(s, StrKeys(false)); }
void BM_StrLookupSameObjects(benchmark::State& s) { Lookup(s, StrKeys(false), StrKeys(false)); }
// Probes with the second list, so a hit needs equal contents; the case above passes the stored
// keys themselves.
void BM_StrLookupEqualTexts(benchmark::State& s) { Lookup(s, StrKeys(false), StrKeys(true)); }
void BM_StrDelete(benchmark::State& s) { Delete(s, StrKeys(false)); }

BENCHMARK(BM_IntInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntDelete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrLookupSameObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrLookupEqualTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrDelete)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
