// The cut-specification search around the column solve: side draws whose
// product must meet a recovery (their flows found by a damped Newton
// iteration with a finite-difference Jacobian) or a purity or boiling-point
// target (their stage chosen by trying every inner stage).
//
// Every evaluation is a full column solve through the dispatch. The search
// is bounded: at most 4 outer passes, 8 Newton iterations per pass, 6 step
// halvings per iteration, one trial per inner stage. The draw stages and
// flows are written into the shared side-draw list, where the caller finds
// the final values.
#pragma once

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

ColumnOutcome colSolveCuts(ColumnSpec spec);

struct Realized {
  double value = 0;
  bool ok = false;
};
// The value that side draw k reached on a result; Fc is the total feed flow
// of each component.
Realized colDrawRealized(const ColumnResult& res, size_t k, const Vec& Fc, const ColumnSpec& spec);
// Temperature (K) at which `pct` % of the liquid's volume has boiled off, on a
// curve rising across each component's volume share; 0 when none.
double streamBoilingT(const Components& comps, const Vec& z, double pct);
// Rackett saturated liquid molar volume, m3/mol.
double rackettVliq(const thermo::Component& c, double T);

}  // namespace chem::unitops
