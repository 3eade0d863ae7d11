// The pseudo-random generator behind _nprandom: an additive lagged
// Fibonacci generator over 64-bit words (lags 607 and 273), its 607-word
// state filled from the seed by splitmix64, with the draws the entries
// need. One process-wide instance lives under one mutex (RandomLock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace array {

class Rng {
 public:
  static constexpr int kLen = 607, kTap = 273;

  explicit Rng(int64_t seed);

  // A uniform integer in [0, 2^63): the word sum with its top bit dropped.
  uint64_t U63() {
    if (--tap_ < 0) tap_ += kLen;
    if (--feed_ < 0) feed_ += kLen;
    uint64_t x = vec_[feed_] + vec_[tap_];
    vec_[feed_] = x;
    return x & ((uint64_t(1) << 63) - 1);
  }
  // The upper 31 bits of a 63-bit draw.
  uint32_t U31() { return static_cast<uint32_t>(U63() >> 32); }
  // U63 / 2^63, drawn again when that rounds to 1.0: in [0, 1).
  double Uniform();
  // A uniform integer in [0, n), n > 0, without modulo bias: draws above
  // the largest multiple of n in the draw range are drawn again (a power of
  // two takes the low bits). Below63 always draws 63 bits; Below draws 31
  // bits when n fits in them.
  uint64_t Below63(uint64_t n);
  uint64_t Below(uint64_t n);
  // A standard normal deviate: Marsaglia and Tsang's ziggurat, 128 layers.
  double Normal();

 private:
  uint32_t Below31(uint32_t n);
  double NormalTail(int32_t hz, uint32_t iz);

  uint64_t vec_[kLen];
  int tap_ = 0, feed_ = kLen - kTap;
};

// The process-wide generator (made with seed 1 on first use) and its lock:
// hold the lock for a whole batch of draws.
std::unique_lock<std::mutex> RandomLock();
Rng& TheRng();
// Replaces the generator by a new one seeded with s (the lock held).
void Reseed(int64_t s);

}  // namespace array
