// Dense LU with partial pivoting and the block-tridiagonal (block Thomas)
// solver that the Newton-type column solvers share.
//
// A matrix is a list of rows, each its own array, so a pivot exchange swaps
// two rows. The pivot record lists, per elimination step k, the row that was
// exchanged with row k (a sequence of exchanges, not a permutation). Blocks
// are small (components + 1), so plain dense elimination is used; callers
// pass square blocks and right-hand sides of matching length.
#pragma once

#include <vector>

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

Mat nrNewMat(size_t r, size_t c);
// Deep copy; every row as long as the source's first row.
Mat nrCopyMat(const Mat& m);
// Factors a in place; "NR: singular Jacobian block at pivot %d" when a pivot
// falls below 1e-30 in magnitude (a is then partly factored).
Result<std::vector<size_t>> nrLUFactor(Mat& a);
Vec nrLUSolve(const Mat& lu, const std::vector<size_t>& pivots, const Vec& b);
// A[k] X[k-1] + B[k] X[k] + C[k] X[k+1] = D[k] for k = 0 .. n-1; A[0] and
// C[n-1] are not read. The inputs are not changed.
Result<Mat> nrBlockTDMA(const std::vector<Mat>& A, const std::vector<Mat>& B, const std::vector<Mat>& C,
                        const Mat& D, size_t m, size_t n);

// The block-tridiagonal system with a border of p extra unknowns u:
// A[k] X[k-1] + B[k] X[k] + C[k] X[k+1] + E[k] u = F[k], and
// sum_k G[k] X[k] + H u = S; solved by block elimination and the Schur
// complement of the border. The inputs are not changed.
struct BorderedSolution {
  Mat X;
  Vec u;
};
Result<BorderedSolution> nrBorderedTDMA(const std::vector<Mat>& A, const std::vector<Mat>& B,
                                        const std::vector<Mat>& C, const std::vector<Mat>& E,
                                        const std::vector<Mat>& G, const Mat& H, const Mat& F, const Vec& S,
                                        size_t m, size_t n, size_t p);

}  // namespace chem::unitops
