// Mixture properties at a state: the real-fluid Cp of one phase (ideal gas
// plus the temperature derivative of the Peng-Robinson departure) and the
// Brock-Bird surface tension of a liquid.
#pragma once

#include <string_view>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

Result<double> CpMixReal(const Components& comps, const std::vector<double>& z, double T, double P,
                         std::string_view phase);
Result<double> SurfaceTension(const Component& c, double T);
Result<double> SurfaceTensionMix(const Components& comps, const std::vector<double>& x, double T);

}  // namespace chem::thermo
