// The Newton-Raphson column solver: the liquid mole fractions and the
// temperature of every stage corrected together, at the fixed flows of the
// constant-molar-overflow profile.
//
// It iterates in Wilson mode first and, for a composition-dependent model,
// switches to the model's K-values once the residual has settled (or half
// the iteration limit has passed); convergence counts only in model mode.
// Each step is a block-tridiagonal solve followed by a bounded line search;
// the iteration count is bounded by the limit. Non-convergence and a
// singular Jacobian are reported in the result, never as errors.
#pragma once

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

ColumnOutcome columnNR(const ColumnSpec& spec);

// The advice appended to the note of a Newton solve that did not converge.
std::string colFailureHint(const Components& comps, const Vec& z, double T);

}  // namespace chem::unitops
