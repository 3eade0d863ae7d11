/*
 * Checks the matrix routines and the random generator by properties their results must have, not
 * by stored outputs. Matrices are flat row-major vectors, and the caller sizes the output buffers
 * before a call. A routine returns a message that is empty on success, so a test checks that first
 * and then multiplies the factors or the solution back. The generator tests compare streams drawn
 * in step and check the range of the draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <set>
#include <vector>

#include "array/linalg.h"
#include "array/random.h"

namespace array {
namespace {

// A x = b checked by multiplying back, for orders around LAPACK's block size.
TEST(Linalg, SolveReproducesTheRightHandSides) {
  for (size_t n : {1u, 3u, 17u, 70u}) {
    const size_t k = 2;
    std::vector<double> a(n * n), b(n * k);
    for (size_t i = 0; i < n; i++) {
      // Adding n to the diagonal keeps the matrix invertible at each order: the other n - 1
      // entries of a row are sines below 1 in size, so their sum stays smaller than the diagonal
      // entry.
      for (size_t j = 0; j < n; j++) a[i * n + j] = std::sin(double(i * 7 + j * 3)) + (i == j ? n : 0.0);
      for (size_t c = 0; c < k; c++) b[i * k + c] = std::cos(double(i + c));
    }
    std::vector<double> x(n * k), inv(n * n);
    ASSERT_TRUE(Solve(a.data(), b.data(), n, k, x.data()).empty());
    ASSERT_TRUE(Inverse(a.data(), n, inv.data()).empty());
    for (size_t i = 0; i < n; i++) {
      double s = 0;
      // Uses only the last column of the inverse, so the product must be the last unit vector: 1
      // in row n - 1 and 0 above it.
      for (size_t j = 0; j < n; j++) s += a[i * n + j] * inv[j * n + (n - 1)];
      EXPECT_NEAR(s, i == n - 1 ? 1.0 : 0.0, 1e-12 * n) << n << " " << i;
    }
    for (size_t i = 0; i < n; i++)
      for (size_t c = 0; c < k; c++) {
        double s = 0;
        for (size_t j = 0; j < n; j++) s += a[i * n + j] * x[j * k + c];
        EXPECT_NEAR(s, b[i * k + c], 1e-12 * n) << n << " " << i << " " << c;
      }
  }
}

TEST(Linalg, ExactSingularityAndTheEmptyMatrix) {
  // The second row is twice the first. Elimination with 2 as the pivot leaves 2 - 0.5 * 4 = 0
  // without rounding, so singularity shows as an exact zero.
  std::vector<double> a = {1, 2, 2, 4}, b = {1, 1}, x(2), inv(4);
  EXPECT_EQ(Solve(a.data(), b.data(), 2, 1, x.data()), kSingularMatrix);
  EXPECT_EQ(Inverse(a.data(), 2, inv.data()), kSingularMatrix);
  auto det = [](const std::vector<double>& m, size_t n) {
    // NaN equals nothing, so a Det that reported success without writing its result would fail the
    // comparisons below.
    double d = NAN;
    EXPECT_TRUE(Det(m.data(), n, &d).empty());
    return d;
  };
  // For Det a singular matrix is an ordinary input with the value 0, while Solve and Inverse
  // return kSingularMatrix for it.
  EXPECT_EQ(det({1, 2, 2, 4}, 2), 0.0);
  EXPECT_EQ(det({}, 0), 1.0);
  EXPECT_EQ(det({0, 1, 1, 0}, 2), -1.0);
  EXPECT_TRUE(Solve(nullptr, nullptr, 0, 3, nullptr).empty());
}

TEST(Linalg, SymEigReadsTheLowerTriangleAndSortsAscending) {
  // Upper triangle garbage: the matrix is [[2, 1], [1, 2]].
  std::vector<double> a = {2, 99, 1, 2}, w(2), v(4);
  ASSERT_TRUE(SymEig(a.data(), 2, w.data(), v.data()).empty());
  EXPECT_NEAR(w[0], 1.0, 1e-15);
  EXPECT_NEAR(w[1], 3.0, 1e-15);
  // Column 0 is +-(1, -1)/sqrt 2.
  EXPECT_NEAR(std::fabs(v[0]), M_SQRT1_2, 1e-15);
  // An eigenvector's sign is free, so the test checks the size of one entry and that the two
  // entries of column 0, v[0] and v[2], cancel.
  EXPECT_NEAR(v[0] + v[2], 0.0, 1e-15);
  // The NaN sits at index 2, in the triangle that is read. The call still succeeds and the NaN
  // shows in the eigenvalues.
  std::vector<double> nan = {1, 0, NAN, 1}, wn(2);
  EXPECT_TRUE(SymEig(nan.data(), 2, wn.data(), nullptr).empty());
  EXPECT_TRUE(std::isnan(wn[0]) && std::isnan(wn[1]));
}

// U diag(s) Vt gives the matrix back, U's columns are orthonormal, the
// values descend; both orientations and a rank-one matrix.
TEST(Linalg, SvdReconstructsTheMatrix) {
  for (auto [m, n] : {std::pair<size_t, size_t>{5, 3}, {3, 5}, {40, 40}, {4, 4}}) {
    const size_t k = std::min(m, n);
    std::vector<double> a(m * n), s(k), u(m * k), vt(k * n);
    for (size_t i = 0; i < m; i++)
      for (size_t j = 0; j < n; j++) a[i * n + j] = m == 4 ? double(i + 1) * double(j + 1) : std::sin(double(i * 5 + j));
    ASSERT_TRUE(Svd(a.data(), m, n, s.data(), u.data(), vt.data()).empty());
    for (size_t r = 1; r < k; r++) EXPECT_GE(s[r - 1], s[r]);
    for (size_t i = 0; i < m; i++)
      for (size_t j = 0; j < n; j++) {
        double v = 0;
        for (size_t r = 0; r < k; r++) v += u[i * k + r] * s[r] * vt[r * n + j];
        EXPECT_NEAR(v, a[i * n + j], 1e-12 * m) << m << "x" << n << " " << i << " " << j;
      }
    if (m == 4) continue;  // rank one: the other columns of U are any unit vectors
    for (size_t p = 0; p < k; p++) {
      double d = 0;
      for (size_t i = 0; i < m; i++) d += u[i * k + p] * u[i * k + p];
      EXPECT_NEAR(d, 1.0, 1e-12);
    }
  }
  // u starts at 7, so the zeros expected below must have been written by the call.
  std::vector<double> z(6, 0.0), s(2), u(6, 7.0), vt(6);
  ASSERT_TRUE(Svd(z.data(), 3, 2, s.data(), u.data(), vt.data()).empty());
  EXPECT_EQ(s, std::vector<double>(2, 0.0));
  EXPECT_EQ(u, std::vector<double>(6, 0.0));
  std::vector<double> inf = {1, INFINITY, 0, 1}, sv(2);
  EXPECT_TRUE(Svd(inf.data(), 2, 2, sv.data(), nullptr, nullptr).empty());
  EXPECT_TRUE(std::isnan(sv[0]) && std::isnan(sv[1]));
}

TEST(Random, EqualSeedsGiveEqualStreams) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 2000; i++) {
    uint64_t x = a.U63();
    EXPECT_EQ(x, b.U63());
    EXPECT_LT(x, uint64_t(1) << 63);
    differs |= x != c.U63();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, BoundedDrawsStayBelowTheirBound) {
  Rng g(7);
  for (uint64_t n : {uint64_t(1), uint64_t(2), uint64_t(3), uint64_t(1000), (uint64_t(1) << 31) - 1,
                     uint64_t(1) << 31, (uint64_t(1) << 40) + 3, (uint64_t(1) << 63) - 1}) {
    for (int i = 0; i < 200; i++) {
      EXPECT_LT(g.Below(n), n);
      EXPECT_LT(g.Below63(n), n);
    }
  }
  std::set<uint64_t> seen;
  for (int i = 0; i < 500; i++) seen.insert(g.Below(5));
  // With even draws, a given value would be absent from 500 draws with a chance of 0.8^500, about
  // 1e-48.
  EXPECT_EQ(seen.size(), 5u);
  for (int i = 0; i < 10000; i++) {
    double u = g.Uniform(), z = g.Normal();
    EXPECT_TRUE(u >= 0.0 && u < 1.0);
    EXPECT_TRUE(std::isfinite(z));
  }
}

}  // namespace
}  // namespace array
