// The energy-balance column solver: the bubble-point method with the vapour
// flow of every stage recomputed from the stage energy balances, the liquid
// flows following from the material balances. The flows change from pass to
// pass (damped by half), and the pass count is bounded by the limit.
#pragma once

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

ColumnOutcome columnEnergy(const ColumnSpec& spec);

// Molar enthalpy of a phase ("liquid" or "vapor") of composition x on the
// Peng-Robinson roots; ok false when it cannot be evaluated.
struct PhaseEnthalpy {
  double H = 0;
  bool ok = false;
};
PhaseEnthalpy phaseEnthalpy(const Components& comps, const Vec& x, double T, double P, const char* phase);

}  // namespace chem::unitops
