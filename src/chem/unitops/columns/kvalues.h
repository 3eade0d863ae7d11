// Stage K-value models shared by the column solvers: Wilson's correlation,
// the cubic equations of state (successive substitution on the vapour), the
// activity models in modified-Raoult form, the activity-model bubble
// temperature, and fixed K-values by component id.
//
// No model operation fails: where a model cannot be evaluated it returns the
// Wilson K-values with its flag false, so a column solve never stops on a
// K-value; each caller decides what the flag means to it.
#pragma once

#include <map>
#include <string>

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

Vec colWilsonK(const Components& comps, double T, double P);
// dK/dT of the Wilson K-values K at T.
Vec colWilsonDKdT(const Components& comps, const Vec& K, double T);
// True exactly for "pr", "eos" and "srk".
bool isEOSKModel(const std::string& kmodel);
struct ActModel {
  int model = 0;  // 0 NRTL, 1 UNIFAC, 2 UNIQUAC
  bool ok = false;
};
ActModel actModelFromKModel(const std::string& kmodel);

struct KResult {
  Vec K;
  bool ok = false;
};
// Equation-of-state K-values of liquid x; "srk" selects Soave-Redlich-Kwong,
// any other text Peng-Robinson. Kguess may be empty.
KResult eosKStage(const Components& comps, const Vec& x, double T, double P, const Vec& Kguess, int maxIter,
                  const std::string& kmodel);
// ln gamma of every component; ok false (and no list) when the model cannot
// be built.
KResult actLnGamma(const Components& comps, const Vec& x, double T, int model);
KResult actKStage(const Components& comps, const Vec& x, double T, double P, int model);
struct BubbleK {
  double T = 0;
  Vec K;
  bool ok = false;
};
BubbleK actBubbleT(const Components& comps, const Vec& x, double Tguess, double P, int model);
void applyKFixed(Vec& K, const Components& comps, const std::map<std::string, double>& fixed);

// Bubble temperature of x at P by Newton's method on sum K x = 1 with Wilson
// K-values, from T, kept within [150, 750] K: at most `steps` steps, the last
// one taken after a residual below `tol`; none when the slope vanishes.
double wilsonBubbleT(const Components& comps, const Vec& x, double T, double P, int steps, double tol);
// The two ends of a starting profile: the vapour in equilibrium with z at the
// top (T, P) and the liquid in equilibrium with it at the bottom, each
// normalised, by Wilson K-values.
struct EndCompositions {
  Vec top, bottom;
};
EndCompositions wilsonEnds(const Components& comps, const Vec& z, double Ttop, double Ptop, double Tbot, double Pbot);
// y = K x, divided by its sum when that is positive.
Vec equilibriumVapour(const Vec& K, const Vec& x);
// Each value divided by their sum when it is positive, otherwise all zeros.
Vec colNormComp(const Vec& v);

}  // namespace chem::unitops
