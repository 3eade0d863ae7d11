// Which column solver solves a specification: the named specifications
// (fixed values and one target searched by bisection), the choice among the
// Newton, bubble-point, energy-balance and MESH solvers, and the fallback
// from the Newton solver to the bubble-point solver when the caller left the
// choice open. The notes of the results are written here.
#pragma once

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

// The K-model rule and the named specifications, then `colSolve` or the
// bisection.
ColumnOutcome colDispatch(ColumnSpec spec);
ColumnOutcome colSolve(const ColumnSpec& spec);
// Varies D (dFree) or R until the target entry is met; at most 37 solves.
ColumnOutcome colBisect(const ColumnSpec& spec, const ColumnNamedSpec& target, bool dFree);
// The realised value of a named target on a result (0 where none).
double colTargetValue(const ColumnResult& res, const ColumnSpec& spec, const ColumnNamedSpec& target);

}  // namespace chem::unitops
