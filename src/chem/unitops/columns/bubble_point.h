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

// The working state of the two bubble-point solvers, stage by stage.
struct BubblePointState {
  Vec T;
  Mat K, X, Y;
};
// The start: temperatures on a line from Tb - 20 K at the top to Tb + 20 K at
// the reboiler, Wilson K-values (with the fixed ones), and liquids on a line
// from the top's equilibrium vapour of z to the bottom's liquid.
BubblePointState bubblePointStart(const ColumnSpec& spec, double Tb, const Vec& P, const Vec& z);
// One tridiagonal component balance per component at the given flows (the
// top stage sends D away as vapour; a liquid draw leaves its stage), with
// negative fractions clipped to 0.
void componentBalances(const Vec& L, const Vec& V, const Vec& SL, const Mat& K, const Mat& f, double D, Mat& X);
// Each stage's fractions divided by their sum; a stage left with none takes
// `fallback` when one is given and stays as it is otherwise.
void normaliseStages(Mat& X, const Vec* fallback);
// One pass: the balances, normalised liquids (z where none is left), every
// stage moved to its bubble point, and the vapours. Returns the largest
// temperature change.
double bubblePointPass(const ColumnSpec& spec, const Vec& L, const Vec& V, const Vec& SL, const Mat& f, const Vec& P,
                       const Vec& z, BubblePointState& st);

// The spec's single-feed composition when it fits the components, otherwise
// the first feed's: the fallback composition of a stage left with none.
Vec fallbackComposition(const ColumnSpec& spec, const std::vector<colFeed>& feeds);

}  // namespace chem::unitops
