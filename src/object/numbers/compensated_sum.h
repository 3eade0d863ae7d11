// The language's float summation, shared by sum() and the native kernels
// that must give the same value as a sum() in script code: Neumaier's
// compensated sum s + c, the compensation joined only when finite (an
// infinite sum leaves inf - inf in it, which must not become a NaN).
#pragma once

#include <cmath>

namespace object {

struct CompensatedSum {
  double s = 0, c = 0;
  // A float term: summed with compensation.
  void Add(double x) {
    const double t = s + x;
    if (std::fabs(s) >= std::fabs(x)) c += (s - t) + x;
    else c += (x - t) + s;
    s = t;
  }
  // A term that is not a float (an int read as a double): summed plainly.
  void AddPlain(double x) { s += x; }
  double Total() const { return c != 0 && std::isfinite(c) ? s + c : s; }
};

}  // namespace object
