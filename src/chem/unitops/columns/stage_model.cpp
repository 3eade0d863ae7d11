/*
 * Evaluates the stage equations for Newton-type solvers. stageK supplies K-values and their
 * temperature slopes, applyKFixedStage may then overwrite some, and stageResiduals and
 * stageJacobian build the linear system from the same flows and K-values. The correction solved
 * from it is damped and passed to trialState, which subtracts a fraction of it. Residuals and
 * blocks must share signs and scale, so a term changed in one has to change in the other.
 */
#include "chem/unitops/columns/stage_model.h"

#include <algorithm>
#include <cmath>

#include "chem/unitops/columns/kvalues.h"
#include "chem/unitops/columns/linalg.h"

namespace chem::unitops {

StageKModel StageKModel::from(const std::string& kmodel, bool activityAllowed) {
  StageKModel m;
  m.kmodel = kmodel;
  // An activity model that is not allowed falls through to the equation-of-state test and
  // otherwise leaves the kind at Wilson.
  if (ActModel am = actModelFromKModel(kmodel); am.ok && activityAllowed) {
    m.kind = Activity;
    m.act = am.model;
  } else if (isEOSKModel(kmodel)) {
    m.kind = Eos;
  }
  return m;
}

// In model mode `remembered` is dereferenced for an equation of state and for every derivative
// call, so it must then point to a vector; Wilson mode ignores it.
StageK stageK(const StageKModel& m, bool modelMode, const Components& comps, const Vec& x, double T, double P,
              Vec* remembered, int iters, bool derivative) {
  StageK out;
  if (!modelMode || m.kind == StageKModel::Wilson) {
    out.K = colWilsonK(comps, T, P);
    if (derivative) out.dKdT = colWilsonDKdT(comps, out.K, T);
    return out;
  }
  KResult k1 = m.kind == StageKModel::Activity ? actKStage(comps, x, T, P, m.act)
                                                : eosKStage(comps, x, T, P, *remembered, iters, m.kmodel);
  if (derivative) {
    *remembered = k1.K;
    bool ok = k1.ok;
    KResult k2;
    if (ok) {
      // The K-values just found seed the evaluation half a kelvin higher, with three inner
      // iterations. K rising from 1.20 to 1.23 gives a slope of 0.06 per kelvin.
      k2 = m.kind == StageKModel::Activity ? actKStage(comps, x, T + 0.5, P, m.act)
                                           : eosKStage(comps, x, T + 0.5, P, k1.K, 3, m.kmodel);
      ok = k2.ok;
    }
    if (ok) {
      out.dKdT.resize(comps.size());
      for (size_t i = 0; i < comps.size(); ++i) out.dKdT[i] = (k2.K[i] - k1.K[i]) / 0.5;
    } else {
      out.dKdT = colWilsonDKdT(comps, k1.K, T);
    }
  }
  out.K = std::move(k1.K);
  return out;
}

void applyKFixedStage(StageK& k, const Components& comps, const std::map<std::string, double>& fixed) {
  if (fixed.empty()) return;
  for (size_t i = 0; i < comps.size(); ++i) {
    auto it = fixed.find(comps[i].ID);
    if (it == fixed.end()) continue;
    k.K[i] = it->second;
    // A fixed K does not move with temperature; a slope left here would put a false term in the
    // Jacobian. The vector is empty when no derivative was asked for.
    if (!k.dKdT.empty()) k.dKdT[i] = 0;
  }
}

Residuals stageResiduals(const StageFlows& fl, const Mat& K, const Mat& X, const Mat& f) {
  const size_t nt = X.size(), nc = X[0].size();
  Residuals r{Mat(nt, Vec(nc + 1)), 0};
  for (size_t s = 0; s < nt; ++s) {
    double sum = 0;
    for (size_t j = 0; j < nc; ++j) {
      // Component balance as outflow minus inflow: liquid, draw and vapour leave, while feed,
      // liquid from above and vapour from below enter. X needs at least one stage, and Vscale must
      // not be zero.
      double m = (fl.L[s] + fl.SL[s] + fl.W[s] * K[s][j]) * X[s][j] - f[s][j];
      if (s > 0) m -= fl.L[s - 1] * X[s - 1][j];
      if (s + 1 < nt) m -= fl.V[s + 1] * K[s + 1][j] * X[s + 1][j];
      m /= fl.Vscale;
      r.blocks[s][j] = m;
      r.norm = std::max(r.norm, std::fabs(m));
      sum += X[s][j];
    }
    r.blocks[s][nc] = sum - 1;
    r.norm = std::max(r.norm, std::fabs(sum - 1));
  }
  return r;
}

// A couples a stage to the one above, B to itself and C to the one below. Only B and C have
// temperature columns, because liquid coming down carries no K-value.
Blocks stageJacobian(const StageFlows& fl, const Mat& K, const Mat& dK, const Mat& X) {
  const size_t nt = X.size(), nc = X[0].size(), nv = nc + 1;
  Blocks b{std::vector<Mat>(nt), std::vector<Mat>(nt), std::vector<Mat>(nt)};
  const double vs = fl.Vscale;
  for (size_t s = 0; s < nt; ++s) {
    b.A[s] = nrNewMat(nv, nv);
    b.B[s] = nrNewMat(nv, nv);
    b.C[s] = nrNewMat(nv, nv);
    for (size_t j = 0; j < nc; ++j) {
      b.B[s][j][j] = (fl.L[s] + fl.SL[s] + fl.W[s] * K[s][j]) / vs;
      b.B[s][j][nc] = fl.W[s] * dK[s][j] * X[s][j] / vs;
      b.B[s][nc][j] = 1;
      if (s > 0) b.A[s][j][j] = -fl.L[s - 1] / vs;
      if (s + 1 < nt) {
        b.C[s][j][j] = -fl.V[s + 1] * K[s + 1][j] / vs;
        b.C[s][j][nc] = -fl.V[s + 1] * dK[s + 1][j] * X[s + 1][j] / vs;
      }
    }
  }
  return b;
}

// Xt must not be the same object as X, since it is cleared before X is read. With T 740, lambda
// 0.5 and a correction of -40, the raw 760 K is held at 750 K.
void trialState(const Mat& delta, double lambda, const Vec& T, const Mat& X, Vec& Tt, Mat& Xt) {
  const size_t nt = X.size(), nc = X[0].size();
  Tt.resize(nt);
  Xt.assign(nt, Vec(nc));
  for (size_t s = 0; s < nt; ++s) {
    Tt[s] = std::max(150.0, std::min(750.0, T[s] - lambda * delta[s][nc]));
    for (size_t j = 0; j < nc; ++j) Xt[s][j] = std::max(0.0, X[s][j] - lambda * delta[s][j]);
    Xt[s] = colNormComp(Xt[s]);
  }
}

// A correction of 50 becomes 25, and one of 80 becomes 40.
void dampTemperatures(Mat& delta) {
  for (Vec& d : delta)
    if (std::fabs(d.back()) > 30) d.back() *= 0.5;
}

// N is the index of the last stage, so N + 1 stages are filled; it must be at least 1 because phi
// divides by it.
void linearProfiles(double Ttop, double Tbot, const Vec& xtop, const Vec& xbot, long N, Vec& T, Mat& X) {
  T.assign(N + 1, 0.0);
  X.assign(N + 1, Vec(xtop.size()));
  for (long s = 0; s <= N; ++s) {
    double phi = double(s) / double(N);
    T[s] = Ttop + phi * (Tbot - Ttop);
    for (size_t i = 0; i < xtop.size(); ++i) X[s][i] = (1 - phi) * xtop[i] + phi * xbot[i];
  }
}

}  // namespace chem::unitops
