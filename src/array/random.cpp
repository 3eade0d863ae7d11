#include "array/random.h"

#include <cmath>

namespace array {

namespace {

uint64_t SplitMix(uint64_t& s) {
  uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// The ziggurat's 128 layers (Marsaglia and Tsang, 2000): kn the acceptance
// bounds of a signed 32-bit draw, wn its scale to x, fn the density at each
// layer's edge.
struct Ziggurat {
  static constexpr double kR = 3.442619855899;  // start of the tail
  uint32_t kn[128];
  double wn[128], fn[128];
  Ziggurat() {
    const double m1 = 2147483648.0, vn = 9.91256303526217e-3;
    double dn = kR, tn = dn;
    double q = vn / std::exp(-0.5 * dn * dn);
    kn[0] = static_cast<uint32_t>((dn / q) * m1);
    kn[1] = 0;
    wn[0] = q / m1;
    wn[127] = dn / m1;
    fn[0] = 1.0;
    fn[127] = std::exp(-0.5 * dn * dn);
    for (int i = 126; i >= 1; i--) {
      dn = std::sqrt(-2.0 * std::log(vn / dn + std::exp(-0.5 * dn * dn)));
      kn[i + 1] = static_cast<uint32_t>((dn / tn) * m1);
      tn = dn;
      fn[i] = std::exp(-0.5 * dn * dn);
      wn[i] = dn / m1;
    }
  }
};

const Ziggurat kZig;

uint32_t AbsU32(int32_t v) { return v < 0 ? uint32_t(0) - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// A signed 32-bit draw: bits 31..62 of a 63-bit one.
int32_t Draw32(Rng& r) { return static_cast<int32_t>(static_cast<uint32_t>(r.U63() >> 31)); }

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

std::unique_ptr<Rng>& Slot() {
  static std::unique_ptr<Rng> g = std::make_unique<Rng>(1);
  return g;
}

}  // namespace

Rng::Rng(int64_t seed) {
  uint64_t s = static_cast<uint64_t>(seed);
  for (uint64_t& w : vec_) w = SplitMix(s);
}

double Rng::Uniform() {
  for (;;) {
    double u = static_cast<double>(U63()) * 0x1p-63;
    if (u < 1.0) return u;
  }
}

namespace {

// A uniform integer below n from draws of `bits` bits: draws above the
// largest multiple of n in their range are drawn again.
template <int bits, class Draw>
uint64_t BelowBits(uint64_t n, Draw draw) {
  if ((n & (n - 1)) == 0) return draw() & (n - 1);
  const uint64_t range = uint64_t(1) << bits;
  const uint64_t max = range - 1 - range % n;
  uint64_t v = draw();
  while (v > max) v = draw();
  return v % n;
}

}  // namespace

uint64_t Rng::Below63(uint64_t n) { return BelowBits<63>(n, [this] { return U63(); }); }

uint32_t Rng::Below31(uint32_t n) {
  return static_cast<uint32_t>(BelowBits<31>(n, [this] { return static_cast<uint64_t>(U31()); }));
}

uint64_t Rng::Below(uint64_t n) { return n <= 0x7fffffff ? Below31(static_cast<uint32_t>(n)) : Below63(n); }

double Rng::Normal() {
  const Ziggurat& z = kZig;
  int32_t hz = Draw32(*this);
  uint32_t iz = static_cast<uint32_t>(hz) & 127;
  if (AbsU32(hz) < z.kn[iz]) return hz * z.wn[iz];
  return NormalTail(hz, iz);
}

// The slow path: the base strip's tail, or a wedge test, else a new draw.
double Rng::NormalTail(int32_t hz, uint32_t iz) {
  const Ziggurat& z = kZig;
  for (;;) {
    double x = hz * z.wn[iz];
    if (iz == 0) {
      double y;
      do {
        x = -std::log(Uniform()) / Ziggurat::kR;
        y = -std::log(Uniform());
      } while (y + y < x * x);
      return hz > 0 ? Ziggurat::kR + x : -Ziggurat::kR - x;
    }
    if (z.fn[iz] + Uniform() * (z.fn[iz - 1] - z.fn[iz]) < std::exp(-0.5 * x * x)) return x;
    hz = Draw32(*this);
    iz = static_cast<uint32_t>(hz) & 127;
    if (AbsU32(hz) < z.kn[iz]) return hz * z.wn[iz];
  }
}

std::unique_lock<std::mutex> RandomLock() { return std::unique_lock<std::mutex>(Mutex()); }

Rng& TheRng() { return *Slot(); }

void Reseed(int64_t s) { Slot() = std::make_unique<Rng>(s); }

}  // namespace array
