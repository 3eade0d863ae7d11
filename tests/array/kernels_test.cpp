/*
 * Checks the array kernels on small inputs with hand-worked results, and sorting and the matrix
 * product on larger ones as well. Tests pass raw pointers and a count, then compare the output
 * buffer or the returned value. NaN results are checked with isnan, because a NaN never equals
 * itself, and the sign of zero with signbit, because both zeros compare equal. Larger inputs come
 * from fixed seeds or formulas, so runs repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "array/elementwise.h"
#include "array/kernels.h"
#include "array/sort.h"

namespace array {
namespace {

TEST(Kernels, PairwiseSumFollowsTheBlockOrder) {
  // 1e16 plus eight ones: the eight partial sums keep the ones apart.
  std::vector<double> a(9, 1.0);
  // Doubles near 1e16 are 2 apart, so adding the ones from left to right would lose each of them
  // and give 1e16. In blocks they first join into 2 and 4, and the total reaches 1e16 + 8.
  a[0] = 1e16;
  double r[8] = {1e16, 1, 1, 1, 1, 1, 1, 1};
  double want = ((r[0] + r[1]) + (r[2] + r[3])) + ((r[4] + r[5]) + (r[6] + r[7]));
  EXPECT_EQ(PairwiseSum(a.data(), 9), want + 1.0);
  std::vector<double> b(1000);
  std::iota(b.begin(), b.end(), 1.0);
  EXPECT_EQ(PairwiseSum(b.data(), b.size()), 500500.0);
  EXPECT_EQ(PairwiseSum(b.data(), 0), 0.0);
}

TEST(Kernels, ExtremesAndArgsPreferFirstNaNAndEarliestTie) {
  std::vector<double> a = {1, NAN, 5, NAN};
  // The first NaN wins over the 5 and over the later NaN.
  EXPECT_EQ(ArgmaxBuf(a.data(), a.size()), 1u);
  EXPECT_TRUE(std::isnan(MaxBuf(a.data(), a.size())));
  std::vector<double> b = {1, 3, 3};
  EXPECT_EQ(ArgmaxBuf(b.data(), 3), 1u);
  // An empty input also returns 0, which is not a valid position there, so a caller must check the
  // count itself.
  EXPECT_EQ(ArgminBuf(b.data(), 0), 0u);
  std::vector<double> z = {0.0, -0.0};
  // The two zeros compare equal, so the earlier one, +0, is kept.
  EXPECT_FALSE(std::signbit(MinBuf(z.data(), 2)));
}

TEST(Kernels, ScansAndSequences) {
  std::vector<double> a = {NAN, 1, 2}, out(3);
  EXPECT_EQ(NansumBuf(a.data(), 3), 3.0);
  std::vector<double> c = {2, 3, 4};
  CumprodBuf(c.data(), 3, out.data());
  EXPECT_EQ(out, (std::vector<double>{2, 6, 24}));
  std::vector<double> s = {-2, -0.0, 0, 3}, sg(4);
  SignBuf(s.data(), 4, sg.data());
  EXPECT_EQ(sg, (std::vector<double>{-1, 0, 0, 1}));
  // The vector comparison above cannot tell -0 from 0, so the sign is checked separately.
  EXPECT_FALSE(std::signbit(sg[1]));
  std::vector<double> cl = {1, 5, NAN, -3}, co(4);
  ClipBuf(cl.data(), 4, 0, 4, co.data());
  EXPECT_EQ(co[0], 1);
  EXPECT_EQ(co[1], 4);
  EXPECT_TRUE(std::isnan(co[2]));
  EXPECT_EQ(co[3], 0);
}

// Each of the four operand forms picks by the truth of the condition
// (NaN true, both zeros false).
TEST(Kernels, Select3EveryOperandForm) {
  // A null operand pointer means that the number after it is used for all positions; with a
  // pointer that number is ignored. The condition picks x at positions 0, 2 and 4.
  const std::vector<double> c = {1, 0, NAN, -0.0, 2}, x = {10, 11, 12, 13, 14}, y = {20, 21, 22, 23, 24};
  std::vector<double> out(5);
  Select3(c.data(), 5, x.data(), 0, y.data(), 0, out.data());
  EXPECT_EQ(out, (std::vector<double>{10, 21, 12, 23, 14}));
  Select3(c.data(), 5, x.data(), 0, nullptr, -1, out.data());
  EXPECT_EQ(out, (std::vector<double>{10, -1, 12, -1, 14}));
  Select3(c.data(), 5, nullptr, 7, y.data(), 0, out.data());
  EXPECT_EQ(out, (std::vector<double>{7, 21, 7, 23, 7}));
  Select3(c.data(), 5, nullptr, 7, nullptr, -1, out.data());
  EXPECT_EQ(out, (std::vector<double>{7, -1, 7, -1, 7}));
}

TEST(Kernels, WhereTrueKeepsOrderAndWritesInBounds) {
  const std::vector<double> a = {0, 3, NAN, -0.0, 0, 1};
  // The output has room for as many positions as there are inputs, although only the first three
  // are meaningful here.
  std::vector<int64_t> out(a.size(), -7);
  ASSERT_EQ(WhereTrueBuf(a.data(), a.size(), out.data()), 3u);
  EXPECT_EQ(std::vector<int64_t>(out.begin(), out.begin() + 3), (std::vector<int64_t>{1, 2, 5}));
  const std::vector<double> none = {0, 0};
  std::vector<int64_t> two(2);
  EXPECT_EQ(WhereTrueBuf(none.data(), 2, two.data()), 0u);
  EXPECT_EQ(WhereTrueBuf(nullptr, 0, nullptr), 0u);
}

TEST(Kernels, InterpTable) {
  std::vector<double> xs = {1, 2, 3}, ys = {10, 20, 30};
  // Points outside the table take the end values, 0 giving 10 and 5 giving 30; 1.5 lies halfway
  // between 10 and 20.
  std::vector<double> x = {0, 1.5, 5, 2, NAN}, out(5);
  InterpBuf(x.data(), x.size(), xs.data(), ys.data(), 3, out.data());
  EXPECT_EQ(out[0], 10);
  EXPECT_EQ(out[1], 15);
  EXPECT_EQ(out[2], 30);
  EXPECT_EQ(out[3], 20);
  EXPECT_TRUE(std::isnan(out[4]));  // a NaN point is NaN
}

TEST(Kernels, IndexKernelsStopAtTheFirstBadPosition) {
  std::vector<double> src = {10, 20, 30}, out(3);
  std::vector<double> idx = {-1, 0, 1.9};
  // -1 as a result means that all indices were good; otherwise it is the position of the first bad
  // one. Index -1 reads the last element and 1.9 truncates to 1.
  EXPECT_EQ(GatherBuf(src.data(), 3, idx.data(), 3, out.data()), -1);
  EXPECT_EQ(out, (std::vector<double>{30, 10, 20}));
  std::vector<double> bad = {0, 3}, nan = {NAN}, huge = {1e300};
  EXPECT_EQ(GatherBuf(src.data(), 3, bad.data(), 2, out.data()), 1);
  EXPECT_EQ(GatherBuf(src.data(), 3, nan.data(), 1, out.data()), 0);
  EXPECT_EQ(GatherBuf(src.data(), 3, huge.data(), 1, out.data()), 0);
  std::vector<double> counts(3, 0.0), vals = {0, 2, 2};
  EXPECT_EQ(BincountBuf(vals.data(), 3, counts.data(), 3), -1);
  EXPECT_EQ(counts, (std::vector<double>{1, 0, 2}));
  std::vector<double> beyond = {5};
  EXPECT_EQ(BincountBuf(beyond.data(), 1, counts.data(), 3), 0);  // never written past counts
}

TEST(Kernels, HistogramAndUnique) {
  std::vector<double> x = {0, 1, 2, 3, 4, NAN, -1, 5}, counts(2, 0.0);
  HistogramBuf(x.data(), x.size(), 2, counts.data(), 0, 4);
  // Each bin is 2 wide: 0 and 1 fall in the first, 2 and 3 in the second, and the upper edge 4
  // counts in the last bin. NaN, -1 and 5 are left out.
  EXPECT_EQ(counts, (std::vector<double>{2, 3}));
  // Equal values stand next to each other in the input, and the two NaNs form one group.
  std::vector<double> u = {1, 1, 2, NAN, NAN}, vals(5), cnt(5);
  ASSERT_EQ(UniqueDedupe(u.data(), 5, vals.data(), cnt.data()), 3u);
  EXPECT_EQ(cnt[0], 2);
  EXPECT_EQ(cnt[2], 2);
  EXPECT_TRUE(std::isnan(vals[2]));
}

TEST(Kernels, IntegerArithmeticIsExactAndDefinedAtZero) {
  // 2^53 + 1 has no exact double, so the Add check below fails if the sum passes through floating
  // point. INT64_MIN divided by -1 overflows and would trap on some processors.
  std::vector<int64_t> a = {7, -7, INT64_MIN, (int64_t(1) << 53) + 1}, out(4);
  Operand<int64_t> x{a.data(), 0}, two{nullptr, 2}, zero{nullptr, 0}, minus1{nullptr, -1};
  ASSERT_EQ(ArithI64(ArithOp::FloorDiv, x, two, 4, out.data()), "");
  EXPECT_EQ(out[0], 3);
  // Division rounds down, so -7 / 2 is -4, and the matching remainder is -7 - (-4 * 2) = 1.
  EXPECT_EQ(out[1], -4);
  ASSERT_EQ(ArithI64(ArithOp::Mod, x, two, 4, out.data()), "");
  EXPECT_EQ(out[1], 1);
  ASSERT_EQ(ArithI64(ArithOp::FloorDiv, x, zero, 4, out.data()), "");
  EXPECT_EQ(out[0], 0);
  ASSERT_EQ(ArithI64(ArithOp::FloorDiv, x, minus1, 4, out.data()), "");
  EXPECT_EQ(out[2], INT64_MIN);  // wraps, never traps
  ASSERT_EQ(ArithI64(ArithOp::Add, x, Operand<int64_t>{nullptr, 1}, 4, out.data()), "");
  EXPECT_EQ(out[3], (int64_t(1) << 53) + 2);
  // A negative exponent has no integer result in general and returns an error text.
  EXPECT_NE(ArithI64(ArithOp::Pow, x, Operand<int64_t>{nullptr, -1}, 4, out.data()), "");
}

TEST(Kernels, FloatOperatorsFollowTheirFormulas) {
  // Mod takes the sign of the divisor: 5 / -3 rounds down to -2, and 5 - (-2 * -3) = -1.
  struct Case {
    ArithOp op;
    double l, r, want;
  } cases[] = {
      {ArithOp::Mod, 5, -3, -1},       {ArithOp::Mod, -5, 3, 1},   {ArithOp::Mod, 5.5, 2, 1.5},
      {ArithOp::FloorDiv, -7, 2, -4},  {ArithOp::Pow, NAN, 0, 1},  {ArithOp::Div, 1, 0, INFINITY},
  };
  for (const auto& c : cases) {
    double out;
    ArithF64(c.op, Operand<double>{nullptr, c.l}, Operand<double>{nullptr, c.r}, 1, &out);
    EXPECT_EQ(out, c.want) << c.l << " " << c.r;
  }
  double out;
  ArithF64(ArithOp::Mod, Operand<double>{nullptr, 1}, Operand<double>{nullptr, 0}, 1, &out);
  EXPECT_TRUE(std::isnan(out));
  ArithF64(ArithOp::Pow, Operand<double>{nullptr, -8}, Operand<double>{nullptr, 1.0 / 3}, 1, &out);
  EXPECT_TRUE(std::isnan(out));
}

TEST(Sort, NaNsFirstThenNumbersOnBothPaths) {
  std::vector<double> small = {NAN, 3, NAN, 1};
  SortFloatsFast(small.data(), small.size());
  EXPECT_TRUE(std::isnan(small[0]) && std::isnan(small[1]));
  EXPECT_EQ(small[2], 1);
  EXPECT_EQ(small[3], 3);
  for (size_t n : {size_t(32767), size_t(32768), size_t(100001)}) {
    std::mt19937_64 rng(n);
    std::vector<double> a(n);
    // The cast comes before the subtraction, so draws below 500 become negative instead of
    // wrapping.
    for (auto& v : a) v = (rng() % 50 == 0) ? NAN : static_cast<double>(rng() % 1000) - 500;
    // Counted before sorting, so a NaN lost or added by the sort shows up.
    size_t nans = std::count_if(a.begin(), a.end(), [](double v) { return std::isnan(v); });
    SortFloatsFast(a.data(), n);
    for (size_t i = 0; i < nans; i++) ASSERT_TRUE(std::isnan(a[i]));
    ASSERT_TRUE(std::is_sorted(a.begin() + nans, a.end()));
  }
  std::vector<double> rev(70000);
  for (size_t i = 0; i < rev.size(); i++) rev[i] = static_cast<double>(rev.size() - i);
  SortFloatsFast(rev.data(), rev.size());
  EXPECT_TRUE(std::is_sorted(rev.begin(), rev.end()));
}

TEST(Sort, ArgsortIsStableWithNaNsLast) {
  std::vector<double> a = {3, 1, 2, 1, NAN, 0};
  std::vector<int64_t> out(6);
  ArgsortFloats(a.data(), 6, out.data());
  // The equal ones at positions 1 and 3 keep their order, and the NaN at 4 goes last, unlike in
  // SortFloatsFast.
  EXPECT_EQ(out, (std::vector<int64_t>{5, 1, 3, 2, 0, 4}));
  std::vector<double> big(50000);
  // Only seven distinct values over 50000 elements give long runs of ties, where an unstable sort
  // would show.
  for (size_t i = 0; i < big.size(); i++) big[i] = static_cast<double>(i % 7);
  std::vector<int64_t> idx(big.size());
  ArgsortFloats(big.data(), big.size(), idx.data());
  for (size_t i = 1; i < idx.size(); i++) {
    ASSERT_LE(big[idx[i - 1]], big[idx[i]]);
    if (big[idx[i - 1]] == big[idx[i]]) {
      ASSERT_LT(idx[i - 1], idx[i]);
    }
  }
}

TEST(Kernels, MatmulSkipsZerosAndMatchesNaive) {
  // 0 * infinity would be NaN, so a result of 0 shows that the zero was skipped. c is not
  // initialised, so the kernel has to set it and not just add to it.
  double a0 = 0, binf = INFINITY, c;
  MatmulF64(&a0, &binf, 1, 1, 1, &c);
  EXPECT_EQ(c, 0.0);
  std::mt19937_64 rng(7);
  size_t m = 37, k = 300, n = 261;
  std::vector<double> a(m * k), b(k * n), got(m * n);
  // Entries are whole numbers from -4 to 4, so sums stay within 300 * 16 = 4800 and are exact in
  // any order, which allows a comparison for equality.
  for (auto& v : a) v = static_cast<double>(rng() % 9) - 4;
  for (auto& v : b) v = static_cast<double>(rng() % 9) - 4;
  MatmulF64(a.data(), b.data(), m, k, n, got.data());
  for (size_t i = 0; i < m; i++)
    for (size_t j = 0; j < n; j++) {
      double s = 0;
      for (size_t p = 0; p < k; p++) s += a[i * k + p] * b[p * n + j];
      ASSERT_EQ(got[i * n + j], s);
    }
}

}  // namespace
}  // namespace array
