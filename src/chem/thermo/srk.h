// The Soave-Redlich-Kwong equation of state, twin of Peng-Robinson: the same
// mixture record, mixing rule, root filter and K-value loop, with its own
// pure-component parameters, cubic and fugacity term, and a bubble
// temperature that bisects the Wilson bracket.
#pragma once

#include <string_view>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/cubic.h"
#include "chem/thermo/result.h"
#include "chem/thermo/saturation.h"

namespace chem::thermo {

PureAB pureABsrk(const Component& c, double T);
double dAdT_pureSRK(const Component& c, double T);
Result<CubicMix> MixABSRK(const Components& comps, const std::vector<double>& z, double T, double P);
Result<std::vector<double>> SolveCubicSRK(const CubicMix& mix);
Result<double> ZPhaseSRK(const CubicMix& mix, std::string_view phase);
double FugacityCoeffSRK(size_t i, const std::vector<double>& x, double Z, const CubicMix& mix);
Result<std::vector<double>> srkKvalues(const Components& comps, const std::vector<double>& x, double T, double P);
Result<SatResult> BubbleTSRK(const Components& comps, const std::vector<double>& z, double P);

}  // namespace chem::thermo
