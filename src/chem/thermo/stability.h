// The tangent-plane stability test on the Peng-Robinson equation of state.
//
// A trial phase is iterated by successive substitution from a vapour-like
// and a liquid-like start for each feed root; the first stationary point
// with a negative tangent-plane distance proves the feed unstable and its
// K-values seed the flash. The order of roots and trials therefore decides
// which trial supplies the K-values.
#pragma once

#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/cubic.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

struct Stability {
  bool stable = true;
  std::vector<double> K;  // trial K-values, present when unstable
};

// Fails only when the feed's mixture record cannot be built; the zero
// record (stable, no K-values) comes with the error.
Result<Stability> TangentPlaneTest(const Components& comps, const std::vector<double>& z, double T, double P);
Stability tangentPlaneCore(const Components& comps, const std::vector<double>& z, double T, double P,
                           const CubicMix& feed, const std::vector<double>& feedRoots);
// The root of least Gibbs energy (0 when the cubic has no valid root).
double zMinG(const CubicMix& mix);

}  // namespace chem::thermo
