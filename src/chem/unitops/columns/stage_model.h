// The stage equations the Newton-type column solvers share: K-values in
// Wilson or model mode with their temperature derivatives, the component
// balances with the summation equations as residuals, their Jacobian blocks,
// and the starting profiles.
//
// Unknowns per stage are the liquid mole fractions and then the temperature;
// the flows are given. The composition dependence of the K-values is not
// differentiated, so the blocks have no entries between components.
#pragma once

#include <map>
#include <string>

#include "chem/unitops/columns/records.h"

namespace chem::unitops {

// Which K-values a solver evaluates once it leaves Wilson mode.
struct StageKModel {
  enum Kind { Wilson, Eos, Activity } kind = Wilson;
  int act = 0;  // activity model index
  std::string kmodel;
  static StageKModel from(const std::string& kmodel, bool activityAllowed);
  bool compositionDependent() const { return kind != Wilson; }
};

struct StageK {
  Vec K;
  Vec dKdT;
};
// K-values of one stage. In model mode the remembered values seed the
// equation of state and are replaced by the new ones; `iters` bounds its
// inner loop. With `derivative`, dK/dT from a second evaluation at T + 0.5 K,
// or the Wilson form where either evaluation fell back.
StageK stageK(const StageKModel& m, bool modelMode, const Components& comps, const Vec& x, double T, double P,
              Vec* remembered, int iters, bool derivative);
// Fixed K-values override the computed ones and have no derivative.
void applyKFixedStage(StageK& k, const Components& comps, const std::map<std::string, double>& fixed);

// Flows of the stage equations: L and V leaving each stage, the liquid
// draws, the vapour generated on each stage (W) and the balance scale.
struct StageFlows {
  Vec L, V, SL, W;
  double Vscale = 1;
};
// Residual blocks (nc balances, then the summation) and their infinity norm.
struct Residuals {
  Mat blocks;
  double norm = 0;
};
Residuals stageResiduals(const StageFlows& fl, const Mat& K, const Mat& X, const Mat& f);

// The Jacobian blocks by the stage unknowns.
struct Blocks {
  std::vector<Mat> A, B, C;
};
Blocks stageJacobian(const StageFlows& fl, const Mat& K, const Mat& dK, const Mat& X);

// A trial state: T - lambda dT clamped to [150, 750] K and x - lambda dx
// clipped at 0 and normalised.
void trialState(const Mat& delta, double lambda, const Vec& T, const Mat& X, Vec& Tt, Mat& Xt);
// Temperature corrections above 30 K in magnitude are halved, once.
void dampTemperatures(Mat& delta);

// Linear profiles between two ends: temperatures and compositions.
void linearProfiles(double Ttop, double Tbot, const Vec& xtop, const Vec& xbot, long N, Vec& T, Mat& X);

}  // namespace chem::unitops
