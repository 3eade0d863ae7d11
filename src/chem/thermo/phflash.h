// The isenthalpic (PH) flash: the temperature at which the PT flash of a feed
// at P has a given molar enthalpy.
//
// Layers, cheapest first, all inside 50 K to 2000 K: an inside-out method
// (Wilson-slope K-values anchored to rigorous ones, phase enthalpies and a
// mixture Cp, solved in an inner loop); a secant on the rigorous enthalpy;
// bisection on a bracket from the secant or a 5 K step search; and the state
// at 2000 K for a target above its enthalpy.
#pragma once

#include <functional>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/flash.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

struct PHFlashResult {
  FlashResult Flash;
  double T = 0;
  int Iterations = 0;
};

Result<PHFlashResult> PHFlash(const Components& comps, const std::vector<double>& z, double P, double H_spec,
                              double T_guess);

// Enthalpy of the feed at T (J/mol) with the PT flash there.
struct HEval {
  double h = 0;
  FlashResult fr;
};
using HFunc = std::function<Result<HEval>(double T)>;

struct PHInsideOut {
  PHFlashResult result;
  bool ok = false;
};
PHInsideOut phInsideOut(const Components& comps, const std::vector<double>& z, double P, double H_spec,
                        double T_guess, const HFunc& h);
std::vector<double> anchorK(const Components& comps, const std::vector<double>& z, double T, double P,
                            const FlashResult& fr);
struct PhaseEnthalpies {
  double hV = 0, hL = 0;
};
Result<PhaseEnthalpies> phPhaseEnthalpies(const Components& comps, const std::vector<double>& z, double T, double P,
                                          const FlashResult& fr);
double phMixCp(const Components& comps, const std::vector<double>& z, double T);
struct InnerT {
  double T = 0;
  bool ok = false;
};
InnerT phInnerSolveT(const std::vector<double>& a, const std::vector<double>& B, const std::vector<double>& z,
                     double hV, double hL, double Cp, double T0, double H);

}  // namespace chem::thermo
