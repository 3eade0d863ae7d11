#include "array/fft.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace array {

namespace {

inline Cplx Mul(Cplx a, Cplx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
inline Cplx Conj(Cplx a) { return {a.re, -a.im}; }

// exp(2 pi i t / n). For a length that is a multiple of 8 the angle is
// reduced by exact reflections to the first eighth of the circle, so every
// factor carries the rounding of one sine or cosine of a small angle, and
// the symmetric factors agree exactly.
Cplx Root(size_t t, size_t n) {
  const double step = 2 * M_PI / static_cast<double>(n);
  if (n % 8 != 0) {
    const double a = static_cast<double>(t % n) * step;
    return {std::cos(a), std::sin(a)};
  }
  const size_t quarter = n / 4, eighth = n / 8;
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
    case 0: return {c, s};
    case 1: return {-s, c};
    case 2: return {-c, -s};
    default: return {s, -c};
  }
}

// The twiddle factors of the radix-4 passes: the pass over blocks of 4h
// uses w^k, w^2k, w^3k (w = exp(2 pi i / (4h)), k < h), kept as
// consecutive triples from offset 3 (h - 1), so one table serves every
// power-of-two length up to the longest seen. It grows to the longest and
// is kept: a signal is often transformed many times, and the chirp product
// of other lengths runs on long powers of two.
struct TwiddleTable {
  size_t n = 0;
  std::vector<Cplx> t;
};
thread_local TwiddleTable twiddleTable;

const Cplx* Twiddles(size_t n) {
  size_t& cachedN = twiddleTable.n;
  std::vector<Cplx>& cached = twiddleTable.t;
  if (cachedN < n) {
    std::vector<Cplx> w(n - n / 4), t(3 * (n / 2));  // may throw: nothing changed yet
    for (size_t j = 0; j < w.size(); j++) w[j] = Root(j, n);
    for (size_t h = 1; 4 * h <= n; h *= 2) {
      const size_t stride = n / (4 * h);
      Cplx* run = t.data() + 3 * (h - 1);
      for (size_t k = 0; k < h; k++)
        for (size_t q = 1; q <= 3; q++) run[3 * k + q - 1] = w[q * k * stride];
    }
    cached.swap(t);
    cachedN = n;
  }
  return cached.data();
}

// The reversal of the low b bits of v.
inline size_t Reverse(size_t v, size_t b) {
  size_t r = 0;
  for (size_t i = 0; i < b; i++, v >>= 1) r = (r << 1) | (v & 1);
  return r;
}

// x <- x in bit-reversed order (n = 2^bits). Swapping one pair at a time
// misses the cache on nearly every access of a long sequence; instead an
// index is split into q high bits a, a middle m and q low bits c, and the
// tiles x[a, m, *] and x[a, rev m, *] (rows of 2^q neighbours) are read
// whole and written back transposed, since rev(a, m, c) = (rev c, rev m,
// rev a).
void BitReverse(Cplx* x, size_t n, size_t bits) {
  constexpr size_t q = 4, Q = size_t(1) << q;
  if (bits < 2 * q + 2) {
    for (size_t i = 1, j = 0; i < n; i++) {
      size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(x[i], x[j]);
    }
    return;
  }
  const size_t midBits = bits - 2 * q, high = size_t(1) << (bits - q);
  size_t revq[Q];
  for (size_t i = 0; i < Q; i++) revq[i] = Reverse(i, q);
  Cplx a[Q * Q], b[Q * Q];
  for (size_t m = 0; m < (size_t(1) << midBits); m++) {
    const size_t mr = Reverse(m, midBits);
    if (mr < m) continue;
    Cplx* xm = x + m * Q;
    Cplx* xr = x + mr * Q;
    for (size_t i = 0; i < Q; i++)
      for (size_t c = 0; c < Q; c++) a[i * Q + c] = xm[i * high + c];
    if (mr != m)
      for (size_t i = 0; i < Q; i++)
        for (size_t c = 0; c < Q; c++) b[i * Q + c] = xr[i * high + c];
    const Cplx* fromM = mr == m ? a : b;  // what lands in the tile of m
    for (size_t i = 0; i < Q; i++)
      for (size_t c = 0; c < Q; c++) {
        const size_t src = revq[c] * Q + revq[i];
        xm[i * high + c] = fromM[src];
        if (mr != m) xr[i * high + c] = a[src];
      }
  }
}

// One radix-4 pass over the blocks of 4h values of x (n values).
template <int S>
void Radix4Pass(Cplx* x, size_t n, size_t h, const Cplx* t) {
  constexpr double si = S;
  for (size_t start = 0; start < n; start += 4 * h) {
    // Bit-reversed order: the transforms of x[4j], x[4j+2], x[4j+1] and
    // x[4j+3] of this block lie at 0, h, 2h and 3h from its start.
    Cplx* p0 = x + start;
    Cplx* p2 = p0 + h;
    Cplx* p1 = p2 + h;
    Cplx* p3 = p1 + h;
    for (size_t k = 0; k < h; k++) {
      const Cplx* tk = t + 3 * k;
      const Cplx b0 = p0[k];
      const Cplx b1 = Mul({tk[0].re, si * tk[0].im}, p1[k]);
      const Cplx b2 = Mul({tk[1].re, si * tk[1].im}, p2[k]);
      const Cplx b3 = Mul({tk[2].re, si * tk[2].im}, p3[k]);
      const Cplx t0 = {b0.re + b2.re, b0.im + b2.im}, t1 = {b0.re - b2.re, b0.im - b2.im};
      const Cplx t2 = {b1.re + b3.re, b1.im + b3.im};
      // (b1 - b3) turned a quarter: by +i for the inverse, -i forward.
      const Cplx t3 = {-si * (b1.im - b3.im), si * (b1.re - b3.re)};
      p0[k] = {t0.re + t2.re, t0.im + t2.im};  // X[k]
      p2[k] = {t1.re + t3.re, t1.im + t3.im};  // X[k + h]
      p1[k] = {t0.re - t2.re, t0.im - t2.im};  // X[k + 2h]
      p3[k] = {t1.re - t3.re, t1.im - t3.im};  // X[k + 3h]
    }
  }
}

// x <- the transform of x, a power-of-two length: bit-reversed order, one
// radix-2 level when the length is an odd power of two, then radix-4
// passes (two levels each, three twiddle products per four values instead
// of four, half the passes over memory). The direction is a constant of
// the loop (S = -1 forward, +1 inverse), so the conjugations fold into the
// arithmetic. The passes over short blocks run block by block, all of
// them on a stretch of x while it is in the core's cache, then the long
// ones over all of x.
template <int S>
void Pow2Dir(Cplx* x, size_t n) {
  const Cplx* w = Twiddles(n);  // before x changes: it may fail
  size_t bits = 0;
  while ((size_t(1) << bits) < n) bits++;
  BitReverse(x, n, bits);
  const size_t first = bits % 2 ? 2 : 1;
  const size_t stretch = std::min(n, size_t(1) << 14);  // 256 KiB
  for (Cplx* y = x; y < x + n; y += stretch) {
    if (first == 2)
      for (size_t i = 0; i < stretch; i += 2) {  // the radix-2 level multiplies by 1
        const Cplx u = y[i], v = y[i + 1];
        y[i] = {u.re + v.re, u.im + v.im};
        y[i + 1] = {u.re - v.re, u.im - v.im};
      }
    for (size_t h = first; 4 * h <= stretch; h *= 4) Radix4Pass<S>(y, stretch, h, w + 3 * (h - 1));
  }
  size_t h = first;
  while (4 * h <= stretch) h *= 4;
  for (; 4 * h <= n; h *= 4) Radix4Pass<S>(x, n, h, w + 3 * (h - 1));
}

void Pow2(Cplx* x, size_t n, int sign) {
  if (n <= 1) return;
  if (sign < 0)
    Pow2Dir<-1>(x, n);
  else
    Pow2Dir<1>(x, n);
}

// A length's factors for the mixed-radix passes: 4s first, then a 2,
// then the odd primes ascending.
std::vector<size_t> Factors(size_t n) {
  std::vector<size_t> f;
  while (n % 4 == 0) {
    f.push_back(4);
    n /= 4;
  }
  if (n % 2 == 0) {
    f.push_back(2);
    n /= 2;
  }
  for (size_t p = 3; p * p <= n; p += 2)
    while (n % p == 0) {
      f.push_back(p);
      n /= p;
    }
  if (n > 1) f.push_back(n);
  return f;
}

// Whether the mixed-radix passes cost less than the chirp product: about p
// operations per value for each factor p, against two transforms of the
// padded power of two m.
bool MixedPays(size_t n, const std::vector<size_t>& f) {
  double mixed = 0;
  for (size_t p : f) mixed += static_cast<double>(p);
  size_t m = 1;
  while (m < 2 * n - 1) m *= 2;
  const double md = static_cast<double>(m);
  return static_cast<double>(n) * mixed <= 2 * md * std::log2(md);
}

// The plan of a mixed-radix length: its factors and each pass's twiddles
// w^(r k) (w = exp(2 pi i / (p L)), 1 <= r < p, k < L, L the product of
// the factors before it), (p - 1) L per pass, one after another, and the
// scratch the passes alternate with (a fresh one would be cleared and
// faulted in at every call). Kept for the next call of the same length.
struct Plan {
  size_t n = 0;
  std::vector<size_t> factors;
  std::vector<Cplx> twiddles, scratch;
};

thread_local Plan planCache;

Plan& PlanFor(size_t n, std::vector<size_t> factors) {
  Plan& cached = planCache;
  if (cached.n == n) return cached;
  Plan p;
  size_t total = 0;
  for (size_t l = 1, i = 0; i < factors.size(); l *= factors[i], i++) total += (factors[i] - 1) * l;
  p.twiddles.resize(total);  // may throw: the cache is unchanged
  p.scratch.resize(n);
  Cplx* t = p.twiddles.data();
  for (size_t l = 1, i = 0; i < factors.size(); l *= factors[i], i++) {
    const size_t f = factors[i], rest = n / (f * l);  // w = exp(2 pi i rest / n)
    for (size_t r = 1; r < f; r++)
      for (size_t k = 0; k < l; k++) *t++ = Root(r * k * rest, n);
  }
  p.n = n;
  p.factors = std::move(factors);
  cached = std::move(p);
  return cached;
}

// One pass of the self-sorting (Stockham) mixed-radix transform: the S =
// p S' transforms of length L held at in[c + S k] (c < S, k < L) become
// the S' transforms of length p L at out[c + S' k] (c < S'), transform c
// taking the p transforms of classes c + r S'. Both sides run along c, so
// the twiddles of a k are read once for all S' transforms.
template <size_t P, int S>
void Pass(const Cplx* in, Cplx* out, size_t p, size_t l, size_t sOut, const Cplx* tw, const Cplx* wp,
          Cplx* b) {
  const size_t sIn = p * sOut;
  constexpr double si = S;
  const double c5a = std::cos(2 * M_PI / 5), c5b = std::cos(4 * M_PI / 5);
  const double s5a = si * std::sin(2 * M_PI / 5), s5b = si * std::sin(4 * M_PI / 5);
  const double s3 = si * std::sqrt(0.75);
  for (size_t k = 0; k < l; k++) {
    for (size_t c = 0; c < sOut; c++) {
      const Cplx* src = in + c + sIn * k;
      Cplx* dst = out + c + sOut * k;
      const size_t step = sOut * l;  // between outputs q and q + 1
      b[0] = src[0];
      for (size_t r = 1; r < p; r++) {
        const Cplx w = tw[(r - 1) * l + k];
        b[r] = k ? Mul({w.re, si * w.im}, src[r * sOut]) : src[r * sOut];
      }
      if constexpr (P == 2) {
        dst[0] = {b[0].re + b[1].re, b[0].im + b[1].im};
        dst[step] = {b[0].re - b[1].re, b[0].im - b[1].im};
      } else if constexpr (P == 3) {
        const Cplx t1 = {b[1].re + b[2].re, b[1].im + b[2].im}, t2 = {b[1].re - b[2].re, b[1].im - b[2].im};
        const Cplx a = {b[0].re - 0.5 * t1.re, b[0].im - 0.5 * t1.im};
        dst[0] = {b[0].re + t1.re, b[0].im + t1.im};
        dst[step] = {a.re - s3 * t2.im, a.im + s3 * t2.re};
        dst[2 * step] = {a.re + s3 * t2.im, a.im - s3 * t2.re};
      } else if constexpr (P == 4) {
        const Cplx t0 = {b[0].re + b[2].re, b[0].im + b[2].im}, t1 = {b[0].re - b[2].re, b[0].im - b[2].im};
        const Cplx t2 = {b[1].re + b[3].re, b[1].im + b[3].im};
        const Cplx t3 = {-si * (b[1].im - b[3].im), si * (b[1].re - b[3].re)};
        dst[0] = {t0.re + t2.re, t0.im + t2.im};
        dst[step] = {t1.re + t3.re, t1.im + t3.im};
        dst[2 * step] = {t0.re - t2.re, t0.im - t2.im};
        dst[3 * step] = {t1.re - t3.re, t1.im - t3.im};
      } else if constexpr (P == 5) {
        const Cplx t1 = {b[1].re + b[4].re, b[1].im + b[4].im}, t2 = {b[2].re + b[3].re, b[2].im + b[3].im};
        const Cplx t3 = {b[1].re - b[4].re, b[1].im - b[4].im}, t4 = {b[2].re - b[3].re, b[2].im - b[3].im};
        const Cplx a1 = {b[0].re + c5a * t1.re + c5b * t2.re, b[0].im + c5a * t1.im + c5b * t2.im};
        const Cplx a2 = {b[0].re + c5b * t1.re + c5a * t2.re, b[0].im + c5b * t1.im + c5a * t2.im};
        const Cplx e1 = {s5a * t3.re + s5b * t4.re, s5a * t3.im + s5b * t4.im};  // times i below
        const Cplx e2 = {s5b * t3.re - s5a * t4.re, s5b * t3.im - s5a * t4.im};
        dst[0] = {b[0].re + t1.re + t2.re, b[0].im + t1.im + t2.im};
        dst[step] = {a1.re - e1.im, a1.im + e1.re};
        dst[4 * step] = {a1.re + e1.im, a1.im - e1.re};
        dst[2 * step] = {a2.re - e2.im, a2.im + e2.re};
        dst[3 * step] = {a2.re + e2.im, a2.im - e2.re};
      } else {  // any other prime: the direct sum of p terms
        for (size_t q = 0; q < p; q++) {
          Cplx sum = b[0];
          for (size_t r = 1, rq = q; r < p; r++, rq = (rq + q) % p) {
            const Cplx v = Mul(wp[rq], b[r]);
            sum.re += v.re;
            sum.im += v.im;
          }
          dst[q * step] = sum;
        }
      }
    }
  }
}

// x <- the transform of x by passes over the factors of n.
template <int S>
void MixedDir(Cplx* x, size_t n, const Plan& plan, Cplx* scratch, Cplx* b, Cplx* wp) {
  Cplx* in = x;
  Cplx* out = scratch;
  const Cplx* tw = plan.twiddles.data();
  size_t l = 1, s = n;
  for (size_t p : plan.factors) {
    const size_t sOut = s / p;
    switch (p) {
      case 2: Pass<2, S>(in, out, p, l, sOut, tw, nullptr, b); break;
      case 3: Pass<3, S>(in, out, p, l, sOut, tw, nullptr, b); break;
      case 4: Pass<4, S>(in, out, p, l, sOut, tw, nullptr, b); break;
      case 5: Pass<5, S>(in, out, p, l, sOut, tw, nullptr, b); break;
      default:
        for (size_t j = 0; j < p; j++) {
          const Cplx r = Root(j, p);
          wp[j] = {r.re, S * r.im};
        }
        Pass<0, S>(in, out, p, l, sOut, tw, wp, b);
    }
    tw += (p - 1) * l;
    std::swap(in, out);
    l *= p;
    s = sOut;
  }
  if (in != x) std::copy(in, in + n, x);
}

void MixedRadix(Cplx* x, size_t n, int sign, std::vector<size_t> factors) {
  Plan& plan = PlanFor(n, std::move(factors));
  size_t most = 0;
  for (size_t p : plan.factors) most = std::max(most, p);
  std::vector<Cplx> b(most), wp(most);  // every allocation before x changes
  if (sign < 0)
    MixedDir<-1>(x, n, plan, plan.scratch.data(), b.data(), wp.data());
  else
    MixedDir<1>(x, n, plan, plan.scratch.data(), b.data(), wp.data());
}

// The chirp of a length and direction, c_k = exp(sign pi i k^2 / n), and
// the transform of its conjugate laid out for the circular convolution;
// kept for the next call of the same length and direction.
struct Chirp {
  size_t n = 0;
  int sign = 0;
  size_t m = 0;
  std::vector<Cplx> c, spectrum;
};

thread_local Chirp chirpCache;

const Chirp& ChirpFor(size_t n, int sign) {
  Chirp& cached = chirpCache;
  if (cached.n == n && cached.sign == sign) return cached;
  Chirp k;
  k.n = n;
  k.sign = sign;
  k.m = 1;
  while (k.m < 2 * n - 1) k.m *= 2;
  k.c.resize(n);
  k.spectrum.assign(k.m, Cplx{0, 0});
  Twiddles(k.m);  // every allocation before the work
  for (size_t j = 0; j < n; j++) {
    const unsigned __int128 sq = static_cast<unsigned __int128>(j) * j;  // j^2 overflows 64 bits past 2^32
    const Cplx r = Root(static_cast<size_t>(sq % (2 * n)), 2 * n);
    k.c[j] = sign < 0 ? Conj(r) : r;
    k.spectrum[j] = Conj(k.c[j]);
    if (j) k.spectrum[k.m - j] = Conj(k.c[j]);
  }
  Pow2(k.spectrum.data(), k.m, -1);
  cached = std::move(k);
  return cached;
}

// jk = (j^2 + k^2 - (k - j)^2) / 2 turns the sum into a convolution with
// the conjugate chirp, done by power-of-two transforms.
void Bluestein(Cplx* x, size_t n, int sign) {
  const Chirp& ch = ChirpFor(n, sign);
  const size_t m = ch.m;
  std::vector<Cplx> a(m, Cplx{0, 0});  // before x changes
  for (size_t k = 0; k < n; k++) a[k] = Mul(x[k], ch.c[k]);
  Pow2(a.data(), m, -1);
  for (size_t k = 0; k < m; k++) a[k] = Mul(a[k], ch.spectrum[k]);
  Pow2(a.data(), m, 1);
  const double scale = 1.0 / static_cast<double>(m);
  for (size_t k = 0; k < n; k++) {
    const Cplx v = Mul(a[k], ch.c[k]);
    x[k] = {v.re * scale, v.im * scale};
  }
}

// Tables for lengths past this are given back after the call (they would
// keep 24 to 32 bytes per value: 400 MiB or more after a transform of
// 2^24 values).
constexpr size_t kKeepMax = size_t(1) << 21;

void ReleaseLargeTables() {
  if (twiddleTable.n > kKeepMax) twiddleTable = TwiddleTable();
  if (planCache.n > kKeepMax) planCache = Plan();
  if (chirpCache.m > kKeepMax) chirpCache = Chirp();
}

}  // namespace

bool Dft(Cplx* x, size_t n, int sign) {
  if (n <= 1) return true;
  try {
    if ((n & (n - 1)) == 0) {
      Pow2(x, n, sign);
    } else {
      std::vector<size_t> f = Factors(n);
      if (MixedPays(n, f))
        MixedRadix(x, n, sign, std::move(f));
      else
        Bluestein(x, n, sign);
    }
  } catch (const std::bad_alloc&) {  // every routine allocates before it writes x
    ReleaseLargeTables();
    return false;
  }
  ReleaseLargeTables();
  return true;
}

}  // namespace array
