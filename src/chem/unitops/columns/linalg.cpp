/*
 * Solves the linear systems behind the Newton corrections of a column, one block row per stage.
 * nrBlockTDMA sweeps down the stages, factoring each reduced diagonal block with nrLUFactor, and
 * keeps factors and pivots so that nrLUSolve can use them again on the way back up. nrBorderedTDMA
 * runs that sweep once for the right-hand side and once per border column, then solves a small
 * dense system for the border unknowns. A singular block at any level ends the solve, and its
 * error text is passed up unchanged.
 */
#include "chem/unitops/columns/linalg.h"

#include <cmath>
#include <utility>

namespace chem::unitops {

Mat nrNewMat(size_t r, size_t c) { return Mat(r, Vec(c, 0.0)); }

// Reads m[0], so m needs at least one row; shorter rows are padded with zeros and longer ones cut.
Mat nrCopyMat(const Mat& m) {
  const size_t cols = m[0].size();
  Mat out(m.size(), Vec(cols, 0.0));
  for (size_t i = 0; i < m.size(); ++i)
    for (size_t j = 0; j < cols && j < m[i].size(); ++j) out[i][j] = m[i][j];
  return out;
}

Result<std::vector<size_t>> nrLUFactor(Mat& a) {
  const size_t n = a.size();
  std::vector<size_t> piv(n);
  for (size_t k = 0; k < n; ++k) {
    size_t p = k;
    for (size_t i = k + 1; i < n; ++i)
      if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
    piv[k] = p;
    // Whole rows are exchanged, including the multipliers already stored left of column k, which
    // lets nrLUSolve apply all exchanges before it eliminates. For rows (0,2) and (4,6) the pivots
    // become 1,1 and the factors (4,6) and (0,2).
    if (p != k) std::swap(a[k], a[p]);
    // The limit is absolute, so the scaling of the block's equations affects what counts as
    // singular.
    if (std::fabs(a[k][k]) < 1e-30) return Error{thermo::Fmt("NR: singular Jacobian block at pivot %zu", k)};
    for (size_t i = k + 1; i < n; ++i) {
      a[i][k] /= a[k][k];
      for (size_t j = k + 1; j < n; ++j) a[i][j] -= a[i][k] * a[k][j];
    }
  }
  return piv;
}

Vec nrLUSolve(const Mat& lu, const std::vector<size_t>& pivots, const Vec& b) {
  const size_t n = b.size();
  Vec x = b;
  // The exchanges must be replayed in the order they were recorded. With the factors (4,6), (0,2),
  // pivots 1,1 and b = (2,8), x becomes (8,2), then x[1] = 2/2 = 1 and x[0] = (8 - 6)/4 = 0.5.
  for (size_t i = 0; i < n; ++i) std::swap(x[i], x[pivots[i]]);
  for (size_t i = 1; i < n; ++i)
    for (size_t j = 0; j < i; ++j) x[i] -= lu[i][j] * x[j];
  for (size_t i = n; i-- > 0;) {
    for (size_t j = i + 1; j < n; ++j) x[i] -= lu[i][j] * x[j];
    x[i] /= lu[i][i];
  }
  return x;
}

Result<Mat> nrBlockTDMA(const std::vector<Mat>& A, const std::vector<Mat>& B, const std::vector<Mat>& C,
                        const Mat& D, size_t m, size_t n) {
  std::vector<Mat> Bp(n);
  std::vector<std::vector<size_t>> piv(n);
  Mat dp(n);
  Bp[0] = nrCopyMat(B[0]);
  dp[0] = D[0];
  auto f0 = nrLUFactor(Bp[0]);
  if (!f0.ok()) return Error{f0.error()};
  piv[0] = std::move(f0).value();
  Vec c(m);
  for (size_t k = 1; k < n; ++k) {
    Vec y = nrLUSolve(Bp[k - 1], piv[k - 1], dp[k - 1]);
    Bp[k] = nrCopyMat(B[k]);
    dp[k] = D[k];
    // Subtracts A[k] times the inverse of the previous reduced block times C[k-1], one column at a
    // time, so no inverse is ever formed.
    for (size_t j = 0; j < m; ++j) {
      for (size_t i = 0; i < m; ++i) c[i] = C[k - 1][i][j];
      Vec z = nrLUSolve(Bp[k - 1], piv[k - 1], c);
      for (size_t i = 0; i < m; ++i)
        for (size_t l = 0; l < m; ++l) Bp[k][i][j] -= A[k][i][l] * z[l];
    }
    for (size_t i = 0; i < m; ++i)
      for (size_t l = 0; l < m; ++l) dp[k][i] -= A[k][i][l] * y[l];
    auto f = nrLUFactor(Bp[k]);
    if (!f.ok()) return Error{f.error()};
    piv[k] = std::move(f).value();
  }
  Mat X(n);
  X[n - 1] = nrLUSolve(Bp[n - 1], piv[n - 1], dp[n - 1]);
  // Elimination leaves the C blocks as given, so each stage subtracts C[k] X[k+1] before solving
  // with its stored factors.
  for (size_t k = n - 1; k-- > 0;) {
    Vec r = dp[k];
    for (size_t i = 0; i < m; ++i)
      for (size_t l = 0; l < m; ++l) r[i] -= C[k][i][l] * X[k + 1][l];
    X[k] = nrLUSolve(Bp[k], piv[k], r);
  }
  return X;
}

Result<BorderedSolution> nrBorderedTDMA(const std::vector<Mat>& A, const std::vector<Mat>& B,
                                        const std::vector<Mat>& C, const std::vector<Mat>& E,
                                        const std::vector<Mat>& G, const Mat& H, const Mat& F, const Vec& S,
                                        size_t m, size_t n, size_t p) {
  auto y = nrBlockTDMA(A, B, C, F, m, n);
  if (!y.ok()) return Error{y.error()};
  const Mat& Y = y.value();
  std::vector<Mat> Z(p);
  // Z[q] is what one unit of border unknown q takes away from the stage unknowns. Each pass
  // factors the same diagonal blocks again.
  for (size_t q = 0; q < p; ++q) {
    Mat e(n, Vec(m));
    for (size_t k = 0; k < n; ++k)
      for (size_t i = 0; i < m; ++i) e[k][i] = E[k][i][q];
    auto z = nrBlockTDMA(A, B, C, e, m, n);
    if (!z.ok()) return Error{z.error()};
    Z[q] = std::move(z).value();
  }
  // M becomes H - sum G Z and r becomes S - sum G Y, which leaves p equations in u alone.
  Mat M = nrNewMat(p, p);
  for (size_t q = 0; q < p; ++q) M[q] = H[q];
  Vec r = S;
  for (size_t k = 0; k < n; ++k) {
    for (size_t q = 0; q < p; ++q) {
      double sum = 0;
      for (size_t i = 0; i < m; ++i) sum += G[k][q][i] * Y[k][i];
      r[q] -= sum;
      for (size_t t = 0; t < p; ++t) {
        double st = 0;
        for (size_t i = 0; i < m; ++i) st += G[k][q][i] * Z[t][k][i];
        M[q][t] -= st;
      }
    }
  }
  auto piv = nrLUFactor(M);
  if (!piv.ok()) return Error{piv.error()};
  BorderedSolution out{Y, nrLUSolve(M, piv.value(), r)};
  // With u known, the stage unknowns follow as Y - Z u.
  for (size_t k = 0; k < n; ++k)
    for (size_t t = 0; t < p; ++t)
      for (size_t i = 0; i < m; ++i) out.X[k][i] -= Z[t][k][i] * out.u[t];
  return out;
}

}  // namespace chem::unitops
