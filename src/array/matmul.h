// Matrix products by storage: float32 operands stay float32, half and
// k-quant left operands are widened a panel of rows at a time (at most
// 2^21 elements unless one row is longer), and the 32-bit accumulation
// rule is the same everywhere: C(i, j) receives A(i, p) B(p, j) for p
// ascending, and an A element equal to zero is skipped (0 times infinity
// adds no NaN). Large products whose right operand is finite go to the
// system's BLAS, where skipping zeros cannot change a result.
#pragma once

#include <cstddef>

#include "array/buffer.h"

namespace array {

// Widened elements per panel of a half or quantised operand.
constexpr size_t kPanelElements = size_t(1) << 21;

// c (m x n) += a (m x k, rows lda apart) times b (k x n), binary32.
void SgemmAcc(const float* a, size_t lda, const float* b, size_t m, size_t k, size_t n, float* c);
// y += A x (rows x cols), each row summed from 0 then added; nothing
// skipped. Transposed: y += A^T x, a row with x(i) == 0 skipped.
void SgemvAcc(const float* a, const float* x, size_t rows, size_t cols, bool transposed, float* y);

// a (m x k in any storage) times b (k x n binary32): m x n binary32.
// Errors: those of the quantised block codecs.
Res<Store<float>> ProductF32(const Buffer& a, const float* b, size_t m, size_t k, size_t n);

// The matmul2d product of two buffers by their storage pair when one of
// them is float32 only with the other, half or quantised; nothing (an
// empty result, ok) for the pairs multiplied in 64 bits. The caller has
// checked that a holds m x k and b k x n elements.
struct Product {
  bool handled = false;
  Buffer out;
};
Res<Product> MatmulByStorage(const Buffer& a, const Buffer& b, size_t m, size_t k, size_t n);

// c = a b in binary64 (m x k times k x n): the BLAS for large products
// with a finite right operand, else the zero-skipping kernel.
void MatmulF64Fast(const double* a, const double* b, size_t m, size_t k, size_t n, double* c);

}  // namespace array
