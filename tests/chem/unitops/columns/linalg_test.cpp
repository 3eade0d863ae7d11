// Dense LU, block-tridiagonal and bordered solvers.
#include "chem/unitops/columns/linalg.h"

#include <cmath>
#include <random>

#include "chem/unitops/columns/bubble_point.h"
#include "support.h"

namespace chem::unitops {
namespace {

// Solves a dense system by the LU routines, for reference.
Vec denseSolve(Mat a, const Vec& b) {
  // The factors overwrite the matrix, so it is taken by value and the caller's copy survives. The
  // solve needs both the overwritten matrix and the pivots.
  auto p = nrLUFactor(a);
  EXPECT_TRUE(p.ok()) << p.error();
  return nrLUSolve(a, p.value(), b);
}

TEST(DenseLU, PivotingCases) {
  // A pivot need not be exactly zero to count as singular; 1e-31 is already too small.
  Mat one{{1e-31}};
  auto s = nrLUFactor(one);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error(), "NR: singular Jacobian block at pivot 0");
  Mat neg{{-2}};
  auto p = nrLUFactor(neg);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.value(), (std::vector<size_t>{0}));
  EXPECT_EQ(nrLUSolve(neg, p.value(), {4}), (Vec{-2}));
  // Equal magnitudes keep the upper row.
  Mat tie{{1, 2}, {-1, 3}};
  EXPECT_EQ(nrLUFactor(tie).value()[0], 0u);
  Mat swap{{0, 1}, {1, 0}};
  auto ps = nrLUFactor(swap);
  ASSERT_TRUE(ps.ok());
  // Entry k names the row exchanged with row k at step k. Step 0 swaps with row 1 and step 1 keeps
  // its row, giving {1, 1} and not the permutation {1, 0}; the solve has to replay the swaps in
  // order.
  EXPECT_EQ(ps.value(), (std::vector<size_t>{1, 1}));
  EXPECT_EQ(swap[0], (Vec{1, 0}));  // rows left exchanged
  Vec b{3, 5};
  EXPECT_EQ(nrLUSolve(swap, ps.value(), b), (Vec{5, 3}));
  EXPECT_EQ(b, (Vec{3, 5}));
  // Row 2 4 becomes the first pivot row, and eliminating with factor 0.5 leaves 2 - 0.5 * 4 = 0
  // for pivot 1.
  Mat sing{{1, 2}, {2, 4}};
  EXPECT_EQ(nrLUFactor(sing).error(), "NR: singular Jacobian block at pivot 1");
}

// n block rows of size m, well conditioned (diagonally dominant).
struct BlockSystem {
  // A, B and C couple a block row to the previous, its own and the next block of unknowns. D is
  // the right-hand side by blocks; dense and rhs hold the same system flattened.
  std::vector<Mat> A, B, C;
  Mat D;
  Mat dense;
  Vec rhs;
};
BlockSystem randomSystem(size_t n, size_t m, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  BlockSystem s{std::vector<Mat>(n, nrNewMat(m, m)), std::vector<Mat>(n, nrNewMat(m, m)),
                std::vector<Mat>(n, nrNewMat(m, m)), Mat(n, Vec(m)), nrNewMat(n * m, n * m), Vec(n * m)};
  for (size_t k = 0; k < n; ++k)
    for (size_t i = 0; i < m; ++i) {
      for (size_t j = 0; j < m; ++j) {
        s.A[k][i][j] = k > 0 ? u(gen) : 0;
        // The diagonal is at least 7, while for m = 2 the other entries of a row number at most
        // five, each no larger than 1, so the row stays dominant.
        s.B[k][i][j] = u(gen) + (i == j ? 8 : 0);
        s.C[k][i][j] = k + 1 < n ? u(gen) : 0;
        // Unknown i of block k sits at index k * m + i. For m = 2 and k = 1, rows 2 and 3 take A
        // in columns 0 and 1, B in 2 and 3, and C in 4 and 5.
        if (k > 0) s.dense[k * m + i][(k - 1) * m + j] = s.A[k][i][j];
        s.dense[k * m + i][k * m + j] = s.B[k][i][j];
        if (k + 1 < n) s.dense[k * m + i][(k + 1) * m + j] = s.C[k][i][j];
      }
      s.D[k][i] = s.rhs[k * m + i] = u(gen);
    }
  return s;
}

TEST(BlockTDMA, MatchesTheAssembledDenseSystem) {
  for (size_t n : {1u, 3u, 7u}) {
    BlockSystem s = randomSystem(n, 2, unsigned(n));
    auto before = s;
    auto x = nrBlockTDMA(s.A, s.B, s.C, s.D, 2, n);
    ASSERT_TRUE(x.ok()) << x.error();
    Vec ref = denseSolve(s.dense, s.rhs);
    for (size_t k = 0; k < n; ++k)
      for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(x.value()[k][i], ref[k * 2 + i], 1e-12);
    // Unlike nrLUFactor, the block solver must leave its inputs as they were.
    EXPECT_EQ(s.B, before.B);
    EXPECT_EQ(s.D, before.D);
  }
}

TEST(BlockTDMA, SingularSecondBlockReportsItsStep) {
  BlockSystem s = randomSystem(3, 2, 9);
  // Make B'[1] = B[1] - A[1] B[0]^-1 C[0] singular: zero A[1] and give B[1]
  // a zero second row.
  s.A[1] = nrNewMat(2, 2);
  // With A[1] zero the elimination leaves B[1] unchanged: its first pivot is 1 and its second is
  // 0.
  s.B[1] = {{1, 0}, {0, 0}};
  auto x = nrBlockTDMA(s.A, s.B, s.C, s.D, 2, 3);
  ASSERT_FALSE(x.ok());
  EXPECT_EQ(x.error(), "NR: singular Jacobian block at pivot 1");
}

TEST(BorderedTDMA, MatchesTheDenseSystemWithItsBorder) {
  const size_t n = 4, m = 2, p = 2;
  BlockSystem s = randomSystem(n, m, 5);
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1, 1);
  // E holds the border columns and G the border rows, one piece per block row; H is the corner and
  // S the border's right-hand side. The extra unknowns u follow the n * m stage unknowns.
  std::vector<Mat> E(n, nrNewMat(m, p)), G(n, nrNewMat(p, m));
  Mat H = nrNewMat(p, p);
  Vec S(p);
  const size_t N = n * m + p;
  Mat dense = nrNewMat(N, N);
  Vec rhs(N);
  for (size_t r = 0; r < n * m; ++r) {
    for (size_t c = 0; c < n * m; ++c) dense[r][c] = s.dense[r][c];
    rhs[r] = s.rhs[r];
  }
  for (size_t k = 0; k < n; ++k)
    for (size_t i = 0; i < m; ++i)
      for (size_t q = 0; q < p; ++q) {
        dense[k * m + i][n * m + q] = E[k][i][q] = u(gen);
        dense[n * m + q][k * m + i] = G[k][q][i] = u(gen);
      }
  for (size_t q = 0; q < p; ++q) {
    for (size_t t = 0; t < p; ++t) dense[n * m + q][n * m + t] = H[q][t] = u(gen) + (q == t ? 5 : 0);
    rhs[n * m + q] = S[q] = u(gen);
  }
  auto sol = nrBorderedTDMA(s.A, s.B, s.C, E, G, H, s.D, S, m, n, p);
  ASSERT_TRUE(sol.ok()) << sol.error();
  Vec ref = denseSolve(dense, rhs);
  for (size_t k = 0; k < n; ++k)
    for (size_t i = 0; i < m; ++i) EXPECT_NEAR(sol->X[k][i], ref[k * m + i], 1e-12);
  for (size_t q = 0; q < p; ++q) EXPECT_NEAR(sol->u[q], ref[n * m + q], 1e-12);
  // No coupling of the border at all leaves its Schur matrix singular.
  BlockSystem one = randomSystem(1, m, 2);
  // The block itself can be solved, but with E, G and H all zero the 1 by 1 matrix left for u is
  // 0, so the failure comes from the border.
  auto bad = nrBorderedTDMA(one.A, one.B, one.C, {nrNewMat(m, 1)}, {nrNewMat(1, m)}, nrNewMat(1, 1), one.D, {1}, m, 1, 1);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), "NR: singular Jacobian block at pivot 0");
}

TEST(Tdma, SolvesAndSurvivesAZeroPivot) {
  Vec a{0, -1, -1, -1}, b{4, 4, 4, 4}, c{-1, -1, -1, 0}, d{1, 2, 3, 4};
  Vec x = tdma(a, b, c, d);
  for (size_t i = 0; i < 4; ++i) {
    double lhs = b[i] * x[i] + (i > 0 ? a[i] * x[i - 1] : 0) + (i < 3 ? c[i] * x[i + 1] : 0);
    EXPECT_NEAR(lhs, d[i], 1e-12);
  }
  // The system has the solution (0, 1), but its first pivot is 0 and plain elimination would
  // divide by it. Only finite values are required here, not that solution.
  Vec z = tdma({0, 1}, {0, 1}, {1, 0}, {1, 1});
  for (double v : z) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace chem::unitops
