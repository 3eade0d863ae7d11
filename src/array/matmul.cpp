#include "array/matmul.h"

#include "deadline/deadline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "array/blas.h"
#include "array/kernels.h"

namespace array {

namespace {

// Below this many multiply-adds the portable loop is as quick, and small
// products keep its exact summation order.
constexpr double kBlasWork = 1 << 18;
constexpr size_t kBlasDim = 0x7fffffff;

template <class T>
bool AllFinite(const T* b, size_t n) {
  for (size_t i = 0; i < n; i++)
    if (!std::isfinite(b[i])) return false;
  return true;
}

// Multiply-adds of an m x k by k x n product.
double Work(size_t m, size_t k, size_t n) {
  return static_cast<double>(m) * static_cast<double>(k) * static_cast<double>(n);
}

bool UseBlas(size_t m, size_t k, size_t n, size_t lda) {
  return Work(m, k, n) >= kBlasWork && m <= kBlasDim && k <= kBlasDim && n <= kBlasDim && lda <= kBlasDim;
}

// Row-major C = A B is column-major C^T = B^T A^T: B goes first. False
// when the library cannot be loaded (the portable loop then serves).
bool BlasAcc(const float* a, size_t lda, const float* b, size_t m, size_t k, size_t n, float* c) {
  blas::Session lib(Work(m, k, n), blas::Split::kBlocks);
  if (!lib.routines()) return false;
  const char t = 'N';
  const int M = static_cast<int>(n), N = static_cast<int>(m), K = static_cast<int>(k), LB = static_cast<int>(n),
            LA = static_cast<int>(lda), LC = static_cast<int>(n);
  const float one = 1.0f;
  lib.routines()->sgemm(&t, &t, &M, &N, &K, &one, b, &LB, a, &LA, &one, c, &LC, 1, 1);
  return true;
}

// Decodes rows [r0, r0 + r) of a half or quantised a (k per row) into panel.
ErrText WidenRows(const Buffer& a, size_t r0, size_t r, size_t k, float* panel) {
  if (a.kind == StoreKind::F16) {
    HalfToFloat32(a.f16.data() + r0 * k, panel, r * k, a.bf16());
    return {};
  }
  auto bs = QuantBlockBytes(a.dtype);
  if (!bs.ok()) return bs.error();
  const size_t rowBytes = k / 256 * bs.value();
  const size_t off = std::min(r0 * rowBytes, a.q.len);
  const size_t len = std::min(r * rowBytes, a.q.len - off);  // short data: the codec's error
  return DequantTo(a.dtype, a.q.data() + off, len, panel, static_cast<int64_t>(r * k));
}

size_t PanelRows(size_t rows, size_t width) {
  size_t rb = rows;
  while (rb > 1 && rb * width > kPanelElements) rb /= 2;
  return rb;
}

}  // namespace

void SgemmAcc(const float* a, size_t lda, const float* b, size_t m, size_t k, size_t n, float* c) {
  if (m == 0 || k == 0 || n == 0) return;
  if (UseBlas(m, k, n, lda) && AllFinite(b, k * n) && BlasAcc(a, lda, b, m, k, n, c)) return;
  for (size_t i = 0; i < m; i++) {
    float* ci = c + i * n;
    for (size_t p = 0; p < k; p++) {
      const float av = a[i * lda + p];
      if (av == 0.0f) continue;
      const float* bp = b + p * n;
      for (size_t j = 0; j < n; j++) ci[j] += bp[j] * av;
    }
  }
}

void SgemvAcc(const float* a, const float* x, size_t rows, size_t cols, bool transposed, float* y) {
  if (!transposed) {
    for (size_t i = 0; i < rows; i++) {
      const float* ai = a + i * cols;
      float s = 0.0f;
      for (size_t j = 0; j < cols; j++) s += ai[j] * x[j];
      y[i] += s;
    }
    return;
  }
  for (size_t i = 0; i < rows; i++) {
    const float w = x[i];
    if (w == 0.0f) continue;
    const float* ai = a + i * cols;
    for (size_t j = 0; j < cols; j++) y[j] += ai[j] * w;
  }
}

Res<Store<float>> ProductF32(const Buffer& a, const float* b, size_t m, size_t k, size_t n) {
  Store<float> c = Store<float>::Filled(m * n, 0.0f);
  if (m == 0 || k == 0 || n == 0) return c;
  if (a.kind == StoreKind::F16 || a.kind == StoreKind::Q) {
    if (a.kind == StoreKind::Q) {
      auto bs = QuantBlockBytes(a.dtype);
      if (!bs.ok()) return Res<Store<float>>::Fail(bs.error());
      if (k % 256 != 0) {
        // Rows do not start on blocks: the matrix is dequantised as one run.
        Store<float> all(m * k);
        ErrText e = DequantTo(a.dtype, a.q.data(), a.q.len, all.data(), static_cast<int64_t>(m * k));
        if (!e.empty()) return Res<Store<float>>::Fail(e);
        SgemmAcc(all.data(), k, b, m, k, n, c.data());
        return c;
      }
    }
    const size_t rb = PanelRows(m, k);
    Store<float> panel(rb * k);
    for (size_t i0 = 0; i0 < m; i0 += rb) {
      const size_t r = std::min(rb, m - i0);
      ErrText e = WidenRows(a, i0, r, k, panel.data());
      if (!e.empty()) return Res<Store<float>>::Fail(e);
      SgemmAcc(panel.data(), k, b, r, k, n, c.data() + i0 * n);
    }
    return c;
  }
  F32View av(a);  // float32 in place; 64-bit storage narrowed once
  SgemmAcc(av.data(), k, b, m, k, n, c.data());
  return c;
}

Res<Product> MatmulByStorage(const Buffer& a, const Buffer& b, size_t m, size_t k, size_t n) {
  Product p;
  const bool aQ = a.kind == StoreKind::Q, aH = a.kind == StoreKind::F16, bH = b.kind == StoreKind::F16;
  const bool both32 = a.kind == StoreKind::F32 && b.kind == StoreKind::F32;
  if (!both32 && !aQ && !aH && !bH) return p;
  p.handled = true;
  if (both32 || aQ || aH) {
    F32View bv(b);
    auto c = ProductF32(a, bv.data(), m, k, n);
    if (!c.ok()) return Res<Product>::Fail(c.error());
    if (aH && bH && a.dtype == b.dtype) {
      // Two halves of one kind give that kind, each result encoded.
      Buffer out = MakeBuffer(a.dtype, m * n);
      const bool bf = a.bf16();
      for (size_t i = 0; i < m * n; i++) out.f16[i] = F2H(c.value()[i], bf);
      p.out = std::move(out);
      return p;
    }
    p.out.kind = StoreKind::F32;
    p.out.dtype = "float32";
    p.out.f32 = c.take();
    return p;
  }
  // Half right operand: panels of its rows, widened in turn.
  F32View av(a);
  Store<float> c = Store<float>::Filled(m * n, 0.0f);
  if (m && k && n) {
    const size_t kb = PanelRows(k, n);
    Store<float> panel(kb * n);
    for (size_t p0 = 0; p0 < k; p0 += kb) {
      const size_t kk = std::min(kb, k - p0);
      HalfToFloat32(b.f16.data() + p0 * n, panel.data(), kk * n, b.bf16());
      SgemmAcc(av.data() + p0, k, panel.data(), m, kk, n, c.data());
    }
  }
  p.out.kind = StoreKind::F32;
  p.out.dtype = "float32";
  p.out.f32 = std::move(c);
  return p;
}

void MatmulF64Fast(const double* a, const double* b, size_t m, size_t k, size_t n, double* c) {
  if (m && n && k && UseBlas(m, k, n, k) && AllFinite(b, k * n)) {
    blas::Session lib(Work(m, k, n), blas::Split::kBlocks);
    if (lib.routines()) {
      const char t = 'N';
      const int M = static_cast<int>(n), K = static_cast<int>(k);
      const double one = 1.0, zero = 0.0;
      // One call cannot be stopped: a product of more than 2^36
      // multiply-adds (a second or more) goes in slices of rows of about
      // 2^35 each (never fewer than 64 rows), the run bound's deadline asked
      // between; a stopped product is reported by the caller
      // (object::BoundAfterKernel). Smaller ones stay one call: the
      // library's threads split a sliced product otherwise, which can move
      // the last bits of a sum.
      const double perRow = double(k) * double(n);
      const size_t slice = double(m) * perRow <= 68719476736.0
                               ? m
                               : std::max<size_t>(64, static_cast<size_t>(34359738368.0 / perRow));
      for (size_t r0 = 0; r0 < m; r0 += slice) {
        if (r0 > 0 && deadline::Passed()) return;
        const int N = static_cast<int>(std::min(slice, m - r0));
        lib.routines()->dgemm(&t, &t, &M, &N, &K, &one, b, &M, a + r0 * k, &K, &zero, c + r0 * n, &M, 1, 1);
      }
      return;
    }
  }
  MatmulF64(a, b, m, k, n, c);
}

}  // namespace array
