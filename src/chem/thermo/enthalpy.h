// Ideal-gas heat capacity and enthalpy, and the Peng-Robinson departure.
//
// Cp is a cubic in T per component, capped above the component's upper
// temperature or the polynomial's turnover (whichever is lower) by a line
// that never falls; the ideal-gas enthalpy is the exact integral of that
// capped Cp from 298.15 K, so dH/dT equals Cp on both sides of the cap.
#pragma once

#include <string_view>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/cubic.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

struct CpCoeffs {
  double A = 0, B = 0, C = 0, D = 0;
};

struct CpLookup {
  CpCoeffs coeffs;
  double Tmax = 1000;  // upper temperature of the polynomial, K
  bool found = false;
};

// Table coefficients for an id, matched as the data bank matches it; a bank
// component without a row gets an estimate from its molar mass.
CpLookup cpCoeffsFor(std::string_view id);
// Lowest local maximum of the polynomial above 300 K, +infinity if none.
double cpTurnover(const CpCoeffs& c);
double cpAt(const CpCoeffs& c, double Tmax, double T);
Result<double> Cp(std::string_view id, double T);
Result<double> HidealPure(std::string_view id, double T);
Result<double> HidealMix(const Components& comps, const std::vector<double>& z, double T);
double HdepMix(const CubicMix& mix, double Z, double T);
Result<double> Hmix(const Components& comps, const std::vector<double>& z, const CubicMix& mix, double Z, double T,
                    double P);

}  // namespace chem::thermo
