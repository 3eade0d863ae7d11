/*
 * Tests feed composition, temperature and pressure, returning an empty optional for a good value
 * and otherwise an error that starts with the caller's name in `who`.
 */
#include "chem/thermo/validate.h"

#include <cmath>

namespace chem::thermo {

std::optional<Error> checkFeed(const char* who, const Components& comps, const std::vector<double>& z) {
  if (comps.size() != z.size())
    return Error{Fmt("%s: comps/z length mismatch (%zu vs %zu)", who, comps.size(), z.size())};
  if (comps.empty()) return std::nullopt;
  double s = 0;
  for (size_t i = 0; i < z.size(); ++i) {
    // Each entry is tested before it is added, because a NaN sum would pass both comparisons at
    // the end.
    if (!std::isfinite(z[i]) || z[i] < 0)
      return Error{Fmt("%s: mole fraction of %s is negative or not finite (%g)", who, comps[i].ID.c_str(), z[i])};
    s += z[i];
  }
  if (s < 0.999 || s > 1.001) return Error{Fmt("%s: mole fractions sum to %.6f (must be 1)", who, s)};
  return std::nullopt;
}

std::optional<Error> checkTemperature(const char* who, double T) {
  // The finiteness test is needed as well, since positive infinity would pass T > 0.
  if (std::isfinite(T) && T > 0) return std::nullopt;
  return Error{Fmt("%s: temperature must be finite and above 0 K (T=%g)", who, T)};
}

std::optional<Error> checkPressure(const char* who, double P) {
  if (std::isfinite(P) && P > 0) return std::nullopt;
  return Error{Fmt("%s: pressure must be finite and above 0 Pa (P=%g)", who, P)};
}

}  // namespace chem::thermo
