#include "array/fft.h"

#include <cmath>
#include <new>
#include <vector>

namespace array {

namespace {

// Up to this length a non-power-of-two is summed directly (n^2 products
// cost less than the three padded transforms of the chirp product).
constexpr size_t kDirectMax = 64;

inline Cplx Mul(Cplx a, Cplx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// exp(2 pi i t / n) for t = 0 .. count - 1. For a length that is a
// multiple of 8 the angle is reduced by exact reflections to the first
// eighth of the circle, so every factor carries the rounding of one sine or
// cosine of a small angle, and the symmetric factors agree exactly.
std::vector<Cplx> Roots(size_t n, size_t count) {
  std::vector<Cplx> w(count);
  const double step = 2 * M_PI / static_cast<double>(n);
  const size_t quarter = n / 4, eighth = n / 8;
  for (size_t t = 0; t < count; t++) {
    if (n % 8 != 0) {
      const double a = static_cast<double>(t % n) * step;
      w[t] = {std::cos(a), std::sin(a)};
      continue;
    }
    const size_t r = t % quarter;
    double c, s;
    if (r <= eighth) {
      c = std::cos(static_cast<double>(r) * step);
      s = std::sin(static_cast<double>(r) * step);
    } else {  // the mirror about the eighth: cosine and sine swap
      const double a = static_cast<double>(quarter - r) * step;
      c = std::sin(a);
      s = std::cos(a);
    }
    switch ((t / quarter) % 4) {  // whole quarter turns
      case 0: w[t] = {c, s}; break;
      case 1: w[t] = {-s, c}; break;
      case 2: w[t] = {-c, -s}; break;
      default: w[t] = {s, -c}; break;
    }
  }
  return w;
}

// The twiddle factors of a power-of-two length for every level of the
// split, each level's run contiguous (level `half` holds
// exp(2 pi i k / (2 half)) for k < half at [half, 2 half)), kept for the
// next call of the same length: a signal is often transformed many times.
const std::vector<Cplx>& Twiddles(size_t n) {
  thread_local size_t cachedN = 0;
  thread_local std::vector<Cplx> cached;
  if (cachedN != n) {
    cachedN = 0;
    const std::vector<Cplx> w = Roots(n, n / 2);
    cached.resize(n);
    for (size_t half = 1; half < n; half *= 2) {
      const size_t stride = n / (2 * half);
      for (size_t k = 0; k < half; k++) cached[half + k] = w[k * stride];
    }
    cachedN = n;
  }
  return cached;
}

void Radix2(Cplx* x, size_t n, int sign) {
  if (n <= 1) return;
  const std::vector<Cplx>& w = Twiddles(n);  // before x changes: it may fail
  for (size_t i = 1, j = 0; i < n; i++) {  // bit-reversed order
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t i = 0; i < n; i += 2) {  // the first level multiplies by 1
    const Cplx u = x[i], v = x[i + 1];
    x[i] = {u.re + v.re, u.im + v.im};
    x[i + 1] = {u.re - v.re, u.im - v.im};
  }
  const double si = sign < 0 ? -1.0 : 1.0;
  for (size_t half = 2; half < n; half *= 2) {
    const Cplx* wl = w.data() + half;
    for (size_t start = 0; start < n; start += 2 * half) {
      Cplx* lo = x + start;
      Cplx* hi = lo + half;
      for (size_t k = 0; k < half; k++) {
        const Cplx f = {wl[k].re, si * wl[k].im};
        const Cplx t = Mul(f, hi[k]);
        const Cplx u = lo[k];
        lo[k] = {u.re + t.re, u.im + t.im};
        hi[k] = {u.re - t.re, u.im - t.im};
      }
    }
  }
}

void Direct(Cplx* x, size_t n, int sign) {
  const std::vector<Cplx> w = Roots(n, n);
  const double si = sign < 0 ? -1.0 : 1.0;
  std::vector<Cplx> out(n);  // k j is read modulo n: n <= kDirectMax, no overflow
  for (size_t k = 0; k < n; k++) {
    Cplx s = {0, 0};
    for (size_t j = 0; j < n; j++) {
      const Cplx f = w[(k * j) % n];
      const Cplx p = Mul({f.re, si * f.im}, x[j]);
      s.re += p.re;
      s.im += p.im;
    }
    out[k] = s;
  }
  for (size_t k = 0; k < n; k++) x[k] = out[k];
}

// jk = (j^2 + k^2 - (k - j)^2) / 2 turns the sum into a convolution with
// the chirp exp(-sign pi i m^2 / n), done by power-of-two transforms.
void Bluestein(Cplx* x, size_t n, int sign) {
  size_t m = 1;
  while (m < 2 * n - 1) m *= 2;
  const std::vector<Cplx> chirp = Roots(2 * n, 2 * n);  // exp(pi i t / n); k^2 is read modulo 2n
  std::vector<Cplx> a(m, Cplx{0, 0}), b(m, Cplx{0, 0});
  Twiddles(m);  // every allocation before x changes
  const double si = sign < 0 ? -1.0 : 1.0;
  auto c = [&](size_t k) {  // exp(sign pi i k^2 / n)
    const unsigned __int128 sq = static_cast<unsigned __int128>(k) * k;  // k^2 overflows 64 bits past 2^32
    const Cplx r = chirp[static_cast<size_t>(sq % (2 * n))];
    return Cplx{r.re, si * r.im};
  };
  for (size_t k = 0; k < n; k++) {
    const Cplx ck = c(k);
    a[k] = Mul(x[k], ck);
    const Cplx conj = {ck.re, -ck.im};
    b[k] = conj;
    if (k) b[m - k] = conj;
  }
  Radix2(a.data(), m, -1);
  Radix2(b.data(), m, -1);
  for (size_t k = 0; k < m; k++) a[k] = Mul(a[k], b[k]);
  Radix2(a.data(), m, 1);
  const double scale = 1.0 / static_cast<double>(m);
  for (size_t k = 0; k < n; k++) {
    const Cplx v = Mul(a[k], c(k));
    x[k] = {v.re * scale, v.im * scale};
  }
}

}  // namespace

bool Dft(Cplx* x, size_t n, int sign) {
  if (n <= 1) return true;
  try {
    if ((n & (n - 1)) == 0)
      Radix2(x, n, sign);
    else if (n <= kDirectMax)
      Direct(x, n, sign);
    else
      Bluestein(x, n, sign);
  } catch (const std::bad_alloc&) {  // every routine allocates before it writes x
    return false;
  }
  return true;
}

}  // namespace array
