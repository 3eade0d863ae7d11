#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "array/fft.h"

namespace array {
namespace {

// The defining sum in long double, the angle reduced exactly (j k mod n).
std::vector<Cplx> Reference(const std::vector<Cplx>& x, int sign) {
  const size_t n = x.size();
  std::vector<Cplx> out(n);
  for (size_t k = 0; k < n; k++) {
    long double re = 0, im = 0;
    for (size_t j = 0; j < n; j++) {
      const long double a = sign * 2 * M_PIl * static_cast<long double>((j * k) % n) / n;
      re += x[j].re * cosl(a) - x[j].im * sinl(a);
      im += x[j].re * sinl(a) + x[j].im * cosl(a);
    }
    out[k] = {static_cast<double>(re), static_cast<double>(im)};
  }
  return out;
}

// Every path: power-of-two lengths (even and odd powers), mixed radices
// (2, 3, 4, 5 and the direct sum of other primes), chirp products (primes,
// a prime times a power of two), both directions, complex input.
TEST(Fft, AgreesWithTheDefiningSum) {
  for (size_t n : {1u, 2u, 3u, 4u, 6u, 8u, 12u, 14u, 32u, 64u, 65u, 100u, 127u, 128u, 243u, 250u, 840u, 1000u,
                   1009u, 1024u, 2 * 131u}) {
    for (int sign : {-1, 1}) {
      std::vector<Cplx> x(n);
      double norm = 0;
      for (size_t i = 0; i < n; i++) {
        x[i] = {std::sin(0.7 * i) + 0.25, std::cos(1.3 * i * i)};
        norm += x[i].re * x[i].re + x[i].im * x[i].im;
      }
      const std::vector<Cplx> want = Reference(x, sign);
      ASSERT_TRUE(Dft(x.data(), n, sign));
      const double tol = 1e-13 * std::sqrt(norm * n);
      for (size_t k = 0; k < n; k++) {
        EXPECT_NEAR(x[k].re, want[k].re, tol) << n << " " << sign << " " << k;
        EXPECT_NEAR(x[k].im, want[k].im, tol) << n << " " << sign << " " << k;
      }
    }
  }
}

// The kept tables serve the next call: lengths interleaved give the same
// values as each length alone.
TEST(Fft, KeptPlansDoNotLeakBetweenLengths) {
  auto run = [](size_t n, int sign) {
    std::vector<Cplx> x(n);
    for (size_t i = 0; i < n; i++) x[i] = {std::cos(0.3 * i), std::sin(0.11 * i)};
    EXPECT_TRUE(Dft(x.data(), n, sign));
    return x;
  };
  auto same = [](const std::vector<Cplx>& a, const std::vector<Cplx>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) {
      EXPECT_EQ(a[i].re, b[i].re) << i;
      EXPECT_EQ(a[i].im, b[i].im) << i;
    }
  };
  const std::vector<Cplx> big = run(4096, -1), mixed = run(3000, 1), chirp = run(1031, -1);
  run(256, -1);
  run(60, 1);
  run(1031, 1);
  run(8192, 1);
  same(run(4096, -1), big);
  same(run(3000, 1), mixed);
  same(run(1031, -1), chirp);
}

// Lengths whose tables are given back after the call: a few outputs
// against their defining sums, and the round trip.
TEST(Fft, LongLengthsAgreeAndRoundTrip) {
  for (size_t n : {size_t(1) << 22, size_t(1500007)}) {  // a power of two; a prime (chirp over 2^22)
    std::vector<Cplx> x(n);
    for (size_t i = 0; i < n; i++) x[i] = {std::sin(0.001 * i) + 0.5, std::cos(0.37 * i)};
    const std::vector<Cplx> orig = x;
    ASSERT_TRUE(Dft(x.data(), n, -1));
    for (size_t k : {size_t(12345), n - 1}) {
      long double re = 0, im = 0;
      for (size_t j = 0; j < n; j++) {
        const long double a = -2 * M_PIl * static_cast<long double>((j * k) % n) / n;
        re += orig[j].re * cosl(a) - orig[j].im * sinl(a);
        im += orig[j].re * sinl(a) + orig[j].im * cosl(a);
      }
      EXPECT_NEAR(x[k].re, static_cast<double>(re), 1e-8) << n << " " << k;
      EXPECT_NEAR(x[k].im, static_cast<double>(im), 1e-8) << n << " " << k;
    }
    ASSERT_TRUE(Dft(x.data(), n, 1));
    for (size_t i = 0; i < n; i += 997) {
      EXPECT_NEAR(x[i].re / n, orig[i].re, 1e-12) << n << " " << i;
      EXPECT_NEAR(x[i].im / n, orig[i].im, 1e-12) << n << " " << i;
    }
  }
}

// The exact cases: a unit impulse gives all ones, a constant one impulse.
TEST(Fft, ImpulseAndConstant) {
  for (size_t n : {16u, 6u, 90u}) {
    std::vector<Cplx> x(n, Cplx{0, 0});
    x[0] = {1, 0};
    ASSERT_TRUE(Dft(x.data(), n, -1));
    for (const Cplx& z : x) {
      EXPECT_NEAR(z.re, 1.0, 1e-14) << n;
      EXPECT_NEAR(z.im, 0.0, 1e-14) << n;
    }
    ASSERT_TRUE(Dft(x.data(), n, 1));
    EXPECT_NEAR(x[0].re, static_cast<double>(n), 1e-12) << n;
    for (size_t k = 1; k < n; k++) EXPECT_NEAR(std::hypot(x[k].re, x[k].im), 0.0, 1e-12) << n << " " << k;
  }
}

}  // namespace
}  // namespace array
