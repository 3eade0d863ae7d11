// Times repr() of large lists of ints, floats and ASCII strings in-process:
// the best of N runs, like the CPython side (repr of the same lists).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"

using namespace object;

template <class F>
double Best(int runs, F&& f) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return best;
}

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 10;
  const int n = 1000000;
  std::vector<Value> ints, floats, strs;
  for (int i = 0; i < n; ++i) {
    ints.push_back(Value::Int(int64_t{i} * 7919 - 3000000));
    floats.push_back(Value::Float(i * 0.37 + 1e-3));
    strs.push_back(Value(NewStr("name_" + std::to_string(i))));
  }
  struct Case {
    const char* what;
    Value list;
  } cases[] = {{"ints", Value(NewList(ints))}, {"floats", Value(NewList(floats))}, {"ascii strs", Value(NewList(strs))}};
  for (auto& c : cases) {
    size_t len = 0;
    double ms = Best(runs, [&] { len = ReprErr(c.list).value().size(); });
    std::printf("korvo repr(list of 1e6 %s): %.1f ms (%zu chars, best of %d)\n", c.what, ms, len, runs);
  }
}
