#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "array/blas.h"
#include "array/linalg.h"

namespace array::blas {
namespace {

TEST(BlasThreads, SizedByWorkAndBoundedByIdleProcessors) {
  struct Case {
    double work;
    int workers;
    double idle;
    int want;
  } cases[] = {
      {0, 8, 8, 1},                      // nothing to split
      {300.0 * 300 * 300 / 3, 8, 8, 1},  // a 300 x 300 solve: one thread beats the hand-overs
      {1e8, 8, 8, 8},                    // large: every processor
      {1e12, 8, 8, 8},                   // never more threads than processors
      {1e12, 8, 0.1, 1},                 // a saturated machine: one thread, never none
      {1e12, 8, -30, 1},                 // more demand than processors
      {1e12, 8, 3.9, 4},                 // a mostly idle processor still counts
      {1e12, 8, 3.2, 3},
      {1e12, 1, 1, 1},  // one processor
      {NAN, 8, 8, 1},   // a work figure that went wrong
      {1e12, 8, NAN, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ThreadsFor(c.work, c.workers, c.idle), c.want) << c.work << " " << c.workers << " " << c.idle;
}

// The routines reach the library through the loader.
TEST(BlasLoading, RoutinesOpenTheLibrary) {
  double d = 0;
  ASSERT_TRUE(Det(nullptr, 0, &d).empty());  // the empty matrix needs no LAPACK
  EXPECT_EQ(d, 1.0);
  std::vector<double> a = {4, 1, 1, 3}, b = {1, 2}, x(2);
  ASSERT_TRUE(Solve(a.data(), b.data(), 2, 1, x.data()).empty());
  EXPECT_TRUE(Loaded());
  EXPECT_NEAR(4 * x[0] + x[1], 1.0, 1e-15);
  EXPECT_NEAR(x[0] + 3 * x[1], 2.0, 1e-15);
}

}  // namespace
}  // namespace array::blas
