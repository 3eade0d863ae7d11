// Bubble and dew points with Peng-Robinson K-values, and their advisory
// checks.
//
// Every saturation routine shares one signature, so a caller may hold any of
// them as a `SatFunc`. Advisory findings are never errors: they travel as
// texts in `Warnings`. The pressure routines fall back on the tangent-plane
// stability boundary when successive substitution collapses onto the trivial
// solution of a mixture; a feed of one component has no such boundary, and
// its converged pressure (with y = x = z) is the answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/cubic.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

struct SatResult {
  double T = 0;  // K
  double P = 0;  // Pa
  std::vector<double> K;
  std::vector<double> Y;  // incipient vapour (bubble points)
  std::vector<double> X;  // incipient liquid (dew points)
  int Iter = 0;
  std::vector<std::string> Warnings;
};

using SatFunc = Result<SatResult> (*)(const Components&, const std::vector<double>&, double);
// K-values of a phase of fixed composition against its incipient phase.
using KFunc = Result<std::vector<double>> (*)(const Components&, const std::vector<double>&, double, double);

Result<SatResult> BubbleP(const Components& comps, const std::vector<double>& z, double T);
Result<SatResult> DewP(const Components& comps, const std::vector<double>& z, double T);
Result<SatResult> BubbleT(const Components& comps, const std::vector<double>& z, double P);
Result<SatResult> DewT(const Components& comps, const std::vector<double>& z, double P);

// K-values of a liquid fixed at x (vapour fixed at y) against its incipient
// phase at T and P; an unconverged loop returns its last K-values.
Result<std::vector<double>> prKvalues(const Components& comps, const std::vector<double>& x, double T, double P);
Result<std::vector<double>> prKvaluesDew(const Components& comps, const std::vector<double>& y, double T, double P);
// The pressure at which the feed turns from stable to unstable, for a
// mixture whose substitution collapsed at P.
Result<SatResult> satPRescue(const Components& comps, const std::vector<double>& z, double T, double P, bool bubble,
                             const char* name);

struct TBracket {
  double lo = 0, hi = 0;
  std::vector<std::string> warnings;
};
TBracket scanBubbleBracket(const Components& comps, const std::vector<double>& z, double P);
TBracket scanDewBracket(const Components& comps, const std::vector<double>& z, double P);
TBracket wilsonBubbleBracket(const Components& comps, const std::vector<double>& z, double P);
TBracket wilsonDewBracket(const Components& comps, const std::vector<double>& z, double P);
TBracket initTBounds(const Components& comps);

// The bisection shared by the saturation temperatures: on the bracket, with
// K-values from `kvalues` (Wilson's where they fail or turn trivial), then
// the answer at the bracket's middle with the fallback warning and the
// checks appended to `warnings`.
struct SatTBisection {
  KFunc kvalues;
  bool bubble;
  const char* who;   // error prefix, "bubbleT"
  const char* name;  // name in the checks' warnings, "BubbleT"
  const char* fallbackWarning;
};
Result<SatResult> bisectSatT(const Components& comps, const std::vector<double>& z, double P, TBracket b,
                             std::vector<std::string> warnings, const SatTBisection& how);

// The K-value loop of a liquid fixed at x for either cubic equation: `name`
// begins its root-failure text.
struct CubicEos {
  Result<CubicMix> (*mix)(const Components&, const std::vector<double>&, double, double);
  Result<double> (*zphase)(const CubicMix&, std::string_view);
  double (*lnphi)(size_t, const std::vector<double>&, double, const CubicMix&);
};
Result<std::vector<double>> kvaluesLiquidFixed(const CubicEos& eos, const char* name, const Components& comps,
                                               const std::vector<double>& x, double T, double P);

// Advisory checks; each returns its warning texts, possibly none.
std::vector<std::string> verifyBubble(const std::vector<double>& z, const std::vector<double>& K,
                                      const std::vector<double>& y, const char* name);
std::vector<std::string> verifyDew(const std::vector<double>& z, const std::vector<double>& K,
                                   const std::vector<double>& x, const char* name);
std::vector<std::string> checkLightComponents(const Components& comps, const std::vector<double>& z,
                                              const char* name);
std::vector<std::string> checkHighPressureLeanGas(const Components& comps, const std::vector<double>& z, double P,
                                                  const char* name);

// True when no K-value differs from 1 by more than tol (NaN never differs).
bool allNearOne(const std::vector<double>& K, double tol);
// A successful result whose numbers are not all finite (an absent component's
// K-value overflowing at an absurdly low saturation pressure) becomes an
// error: no NaN or infinity is ever reported as an answer.
Result<SatResult> finiteOrError(Result<SatResult> r, const char* who);

}  // namespace chem::thermo
