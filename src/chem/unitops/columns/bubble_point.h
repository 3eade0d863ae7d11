// The bubble-point (Wang-Henke) column solver, and the small operations the
// other column solvers share with it: the Thomas algorithm and the stage
// bubble-point step.
//
// Flows are fixed by constant molar overflow; each pass solves one
// tridiagonal component balance per component and moves every stage to the
// bubble point of its liquid. The pass count is bounded by the iteration
// limit, and every inner search (the stage bubble points) is bounded too.
#pragma once

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

ColumnOutcome columnWH(const ColumnSpec& spec);

// Row i: a[i] x[i-1] + b[i] x[i] + c[i] x[i+1] = d[i]; n = d.size() >= 1.
// A pivot below 1e-30 in magnitude becomes +1e-30.
Vec tdma(const Vec& a, const Vec& b, const Vec& c, const Vec& d);

struct StageBubble {
  double T = 0;
  Vec K;
};
// Bubble temperature of liquid x at P by the K-model, searched from T, with
// the Wilson Newton iteration wherever the model's answer is not accepted.
StageBubble colBubbleStep(const Components& comps, const Vec& x, double T, double P, const std::string& kmodel);

// The spec's single-feed composition when it fits the components, otherwise
// the first feed's: the fallback composition of a stage left with none.
Vec fallbackComposition(const ColumnSpec& spec, const std::vector<colFeed>& feeds);

}  // namespace chem::unitops
