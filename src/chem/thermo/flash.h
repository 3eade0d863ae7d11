// The isothermal (PT) flash on the Peng-Robinson equation of state.
//
// Successive substitution on the K-values, seeded by the trial phase of the
// tangent-plane stability test or by Wilson's estimate, with a dominant-
// eigenvalue acceleration every fourth iteration and a stall rule for feeds
// at the edge of the two-phase region. Every outcome that is not a converged
// two-phase split becomes an explicit liquid or vapour answer.
#pragma once

#include <string_view>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

struct FlashResult {
  double Beta = 0;        // vapour mole fraction
  std::vector<double> X;  // liquid mole fractions
  std::vector<double> Y;  // vapour mole fractions
  std::vector<double> K;  // K-values behind X, Y and Beta
  double ZL = 0;
  double ZV = 0;
  int Iter = 0;  // iteration of convergence, 0 for a single-phase answer
  bool TwoPhase = false;
};

std::vector<double> wilsonK(const Components& comps, double T, double P);
// Vapour fraction in [0, 1] by bisection on the Rachford-Rice function.
double rachfordRice(const std::vector<double>& K, const std::vector<double>& z);
// The answer for a feed that is one phase ("vapor", or anything else: liquid).
Result<FlashResult> singlePhaseResult(const Components& comps, const std::vector<double>& z, double T, double P,
                                      std::string_view phase);
Result<FlashResult> PTFlash(const Components& comps, const std::vector<double>& z, double T, double P);

}  // namespace chem::thermo
