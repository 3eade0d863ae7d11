#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "array/kernels.h"
#include "array/parallel.h"

namespace array {
namespace {

TEST(ArrayParallel, SizedByElementsAndBoundedByIdleProcessors) {
  struct Case {
    size_t n;
    int workers;
    double idle;
    size_t want;
  } cases[] = {
      {0, 15, 15, 1},
      {32767, 15, 15, 1},            // below the threshold: the caller alone
      {200000, 15, 15, 1},           // a 200k comparison: less than a thread's worth
      {524288, 15, 15, 1},           // a 524k add: one thread's worth
      {1048575, 15, 15, 1},
      {1048576, 15, 15, 2},          // two threads' worth
      {5u << 20, 15, 15, 10},
      {1u << 24, 15, 15, 15},        // never more threads than workers
      {1u << 24, 15, 3.2, 3},        // bounded by the idle processors
      {1u << 24, 15, 3.9, 4},        // a mostly idle processor still takes a thread
      {1u << 24, 15, 1.2, 1},        // one idle processor: no second thread
      {1u << 24, 15, 0.1, 1},        // a saturated machine: one thread, never none
      {1u << 24, 15, -20, 1},        // more demand than processors
      {1u << 24, 15, NAN, 1},        // a gauge that went wrong
      {1u << 24, 1, 1, 1},           // one processor
      {size_t(1) << 40, 15, 15, 15}, // no overflow on huge counts
  };
  for (const Case& c : cases)
    EXPECT_EQ(ThreadsForElements(c.n, c.workers, c.idle), c.want) << c.n << " " << c.workers << " " << c.idle;
}

// Every element is visited once, by ranges that tile 0..n, whatever the split.
TEST(ArrayParallel, ParallelForCoversEachElementOnce) {
  for (size_t n : {size_t(0), size_t(1), size_t(32767), size_t(32768), size_t(200001), size_t(1) << 20}) {
    std::vector<std::atomic<int>> seen(n);
    ParallelFor(n, [&](size_t lo, size_t hi) {
      ASSERT_LE(lo, hi);
      ASSERT_LE(hi, n);
      for (size_t i = lo; i < hi; i++) seen[i].fetch_add(1);
    });
    size_t once = 0;
    for (auto& s : seen) once += s.load() == 1;
    EXPECT_EQ(once, n) << n;
  }
}

// Parts run once each on any number of threads, more threads than parts
// included.
TEST(ArrayParallel, RunPartsRunsEachPartOnce) {
  for (size_t threads : {0, 1, 2, 5, 40}) {
    std::vector<std::atomic<int>> ran(17);
    RunParts(ran.size(), threads, [&](size_t p) { ran[p].fetch_add(1); });
    for (size_t p = 0; p < ran.size(); p++) EXPECT_EQ(ran[p].load(), 1) << threads << " threads, part " << p;
  }
}

// Values whose float sum depends on how they are grouped: a dot product must
// still come out bit for bit the same on any thread count the load allows.
TEST(ArrayParallel, FloatReductionIgnoresTheThreadCount) {
  const size_t n = 1000003;
  const size_t w = static_cast<size_t>(WorkerCount());
  const size_t chunk = (n + w - 1) / w, parts = (n + chunk - 1) / chunk;
  auto chunked = [&](const std::vector<double>& x, const std::vector<double>& y, size_t threads) {
    std::vector<double> partial(parts);
    RunParts(parts, threads, [&](size_t p) {
      const size_t lo = p * chunk;
      partial[p] = DotUnrolled(x.data(), y.data(), lo, std::min(n, lo + chunk));
    });
    double s = 0;
    for (double v : partial) s += v;
    return s;
  };
  // Values of mixed magnitudes and signs, whose float sum depends on how
  // they are grouped, so a split that followed the load would show; a few
  // seeds are tried in case one happens to sum alike both ways.
  std::vector<double> x(n), y(n, 1.0);
  for (unsigned seed = 1; seed < 16; seed++) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-8, 16);
    for (size_t i = 0; i < n; i++) x[i] = std::ldexp(mantissa(gen), exponent(gen) * 3);
    if (parts < 2 || DotUnrolled(x.data(), y.data(), 0, n) != chunked(x, y, 1)) break;
  }
  if (parts > 1) {
    ASSERT_NE(DotUnrolled(x.data(), y.data(), 0, n), chunked(x, y, 1));
  }
  std::set<double> sums;  // the same chunks on every thread count
  for (size_t threads = 1; threads <= w; threads++) sums.insert(chunked(x, y, threads));
  ASSERT_EQ(sums.size(), 1u);
  for (int again = 0; again < 3; again++) EXPECT_EQ(ParDot(x.data(), y.data(), n), *sums.begin());
}


// The gauge weighs only the processors this process may run on: a machine
// busy elsewhere leaves them free.
TEST(ArrayParallel, StatTicksCountOnlyTheAllowedProcessors) {
  const char* stat =
      "cpu  400 0 100 500 0 0 0 0 0 0\n"
      "cpu0 10 0 0 90 0 0 0 0 0 0\n"
      "cpu1 20 0 0 80 0 0 0 0 0 0\n"
      "cpu2 370 0 100 30 0 0 0 0 0 0\n"
      "intr 12345 1 2\n"
      "cpu9 999 0 0 0 0 0 0 0\n";
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(0, &set);
  CPU_SET(1, &set);
  StatTicks two = SumStatTicks(stat, &set);
  EXPECT_TRUE(two.found);
  EXPECT_EQ(two.all, 200);
  EXPECT_EQ(two.busy, 30);
  StatTicks machine = SumStatTicks(stat, nullptr);
  EXPECT_EQ(machine.all, 1000);
  EXPECT_EQ(machine.busy, 500);
  CPU_ZERO(&set);
  CPU_SET(7, &set);
  EXPECT_FALSE(SumStatTicks(stat, &set).found);
  // I/O wait counts as idle.
  EXPECT_EQ(SumStatTicks("cpu3 5 0 5 40 50 0 0 0\n", nullptr).found, false);
  CPU_SET(3, &set);
  StatTicks io = SumStatTicks("cpu3 5 0 5 40 50 0 0 0\n", &set);
  EXPECT_EQ(io.all, 100);
  EXPECT_EQ(io.busy, 10);
}

}  // namespace
}  // namespace array
