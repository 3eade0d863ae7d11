// The buffer kernel library: small loops over flat arrays of 64-bit floats
// that write into outputs their caller sized. None of them knows buffers,
// dtypes or script values. Positions are truncated toward zero by
// TruncToInt64, so NaN and huge indices are out of range everywhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace array {

// Truth of an element: false exactly when it equals 0.0 (NaN is true).
inline bool Truth(double x) { return x != 0.0; }

// Reductions and scans (the summation orders decide the rounding).
double PairwiseSum(const double* a, size_t n);
double ProdBuf(const double* a, size_t n);
// First NaN, else the smallest / largest (ties keep the earlier); n >= 1.
double MinBuf(const double* a, size_t n);
double MaxBuf(const double* a, size_t n);
// Index of the first NaN, else of the first smallest / largest; 0 when empty.
size_t ArgminBuf(const double* a, size_t n);
size_t ArgmaxBuf(const double* a, size_t n);
double NansumBuf(const double* a, size_t n);
void CumsumBuf(const double* a, size_t n, double* out);
void CumprodBuf(const double* a, size_t n, double* out);
// Inner product with four partial sums (no fused multiply-add).
double DotUnrolled(const double* x, const double* y, size_t lo, size_t hi);
// The same split over threads from the parallel threshold up.
double ParDot(const double* x, const double* y, size_t n);

// ln Gamma(x) by the Lanczos formula (g = 7, nine coefficients), for x > 0.
double Gammaln(double x);

void LogandBuf(const double* x, const double* y, size_t n, double* out);
void LogorBuf(const double* x, const double* y, size_t n, double* out);
void LogxorBuf(const double* x, const double* y, size_t n, double* out);
void LognotBuf(const double* x, size_t n, double* out);

// out[i] = cond[i] true ? x : y, x and y read at i when given as arrays
// (null array: the scalar is used).
void Select3(const double* cond, size_t n, const double* xa, double xs, const double* ya, double ys, double* out);

// The positions of the true elements of a into out (room for n), in
// order; returns their count.
size_t WhereTrueBuf(const double* a, size_t n, int64_t* out);
void ClipBuf(const double* a, size_t n, double lo, double hi, double* out);
// Runs of a sorted array (NaNs together count as equal): values, counts.
size_t UniqueDedupe(const double* a, size_t n, double* vals, double* counts);
// -1, or the position of the first index outside -len..len-1.
int64_t GatherBuf(const double* src, size_t len, const double* idx, size_t nidx, double* out);
int64_t ScatterBuf(double* dst, size_t len, const double* idx, size_t nidx, const double* vals, size_t nvals);
// counts must hold max + 1; -1, or the position of the first negative value.
int64_t BincountBuf(const double* x, size_t n, double* counts, size_t ncounts);
// nb > 0 and hi > lo.
void HistogramBuf(const double* x, size_t n, int64_t nb, double* counts, double lo, double hi);

enum class GroupOp { Sum, SumSq, Prod, Min, Max };
// keys are checked group numbers 0..g-1 (the entries refuse others).
void GroupFold(GroupOp op, const int64_t* keys, const double* vals, size_t n, double* acc, double* sumsq,
               double* counts);

void DiffBuf(const double* a, size_t n, double* out);  // n - 1 outputs
void SignBuf(const double* a, size_t n, double* out);
// xs ascending, m >= 1 values of xs and ys.
void InterpBuf(const double* x, size_t n, const double* xs, const double* ys, size_t m, double* out);

// Property kernels of the thermodynamics code.
double WilsonK(double pc, double tc, double omega, double t, double p);
double PrPureA(double tc, double pc, double omega, double t);
double PrPureB(double tc, double pc);

}  // namespace array

namespace array {

// c (m x n) = a (m x k) times b (k x n), row-major, in 64-bit floats. A zero
// element of a contributes nothing (0 times infinity adds no NaN); rows are
// split over the workers.
void MatmulF64(const double* a, const double* b, size_t m, size_t k, size_t n, double* c);

}  // namespace array
