// The molar enthalpy of a mixture from its PT flash result: the overall
// composition in the phase's root when the flash found one phase, otherwise
// the vapour-fraction weighted enthalpies of the two phases.
#pragma once

#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/flash.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

// The molar enthalpy of one phase of composition x with compressibility
// factor Zr (a root of that composition's cubic at T and P).
Result<double> phaseEnthalpy(const Components& comps, const std::vector<double>& x, double Zr, double T, double P);

Result<double> enthalpyFromFlash(const Components& comps, const std::vector<double>& z, double T, double P,
                                 const FlashResult& fl);

}  // namespace chem::thermo
