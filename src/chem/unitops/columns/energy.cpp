/*
 * Solves the column by alternating a bubble-point pass, which updates temperatures and
 * compositions at fixed flows, with a top-down energy balance that yields new vapour flows. Liquid
 * flows then follow from the material balance around the top of the column, and the damped flows
 * feed the next pass. Stage arrays run from 0 at the top to N at the bottom, where the bottoms
 * leave. Once the loop ends, compositions are worked out again on the final flows before products
 * and duties are formed.
 */
#include "chem/unitops/columns/energy.h"

#include <cmath>

#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"
#include "chem/thermo/flash_enthalpy.h"
#include "chem/thermo/saturation.h"
#include "chem/unitops/columns/bubble_point.h"
#include "chem/unitops/columns/kvalues.h"
#include "chem/unitops/columns/products.h"
#include "chem/unitops/columns/stage_setup.h"

namespace chem::unitops {

using thermo::Fmt;
using thermo::PhaseState;

// On failure H is 0 with ok false, and the callers in this file read H alone.
PhaseEnthalpy phaseEnthalpy(const Components& comps, const Vec& x, double T, double P, const char* phase) {
  auto mix = thermo::MixAB(comps, x, T, P);
  if (!mix.ok()) return {};
  auto Z = thermo::ZPhase(mix.value(), phase);
  if (!Z.ok() || Z.value() <= 0) return {};
  auto h = thermo::Hmix(comps, x, mix.value(), Z.value(), T, P);
  if (!h.ok()) return {};
  return {h.value(), true};
}

ColumnOutcome columnEnergy(const ColumnSpec& spec) {
  if (spec.N < 1) return Error{"column energy: N must be >= 1"};
  const Components& comps = spec.Comps;
  const size_t nc = comps.size();
  const long N = spec.N, NT = N + 1;
  const auto& draws = *spec.SideDraws;
  const double D = spec.D, R = spec.R;

  FeedSet fs = colMakeFeeds(spec, NT);
  double drawn = 0;
  for (const ColumnSideDraw& d : draws) drawn += d.Flow;
  const double B = fs.F - D - drawn;
  // The bottoms flow is what the feeds leave after distillate and draws, so it must be positive.
  // Writing the test as a negation also catches NaN.
  if (!(B > 0)) return Error{Fmt("column energy: D=%.4g + draws=%.4g ≥ feed F=%.4g", D, drawn, fs.F)};
  Vec Fs(NT, 0.0), FH(NT, 0.0), Wd(NT, 0.0), P(NT);
  for (const colFeed& fd : fs.feeds) {
    auto fl = thermo::PTFlash(comps, fd.Z, fd.T, spec.P);
    auto h = thermo::enthalpyFromFlash(comps, fd.Z, fd.T, spec.P, fl.value());
    Fs[fd.stage] += fd.F;
    FH[fd.stage] += fd.F * (h.ok() ? h.value() : 0);
  }
  for (const ColumnSideDraw& d : draws) Wd[stageIndex(d.Stage, NT)] += d.Flow;
  for (long s = 0; s < NT; ++s) P[s] = spec.stageP(s);
  FlowProfile fp = colBuildFlowProfile(fs.feeds, draws, NT, D, R, fs.F);
  // The balances below take every draw out as liquid at hL, so a vapour draw would not fit them.
  for (double sv : fp.SV)
    if (sv > 0) return Error{"column energy: vapor side draws are supported by the NR solver only (unset solver_model)"};
  for (long s = 0; s < N; ++s)
    if (!(fp.L[s] > 0)) return Error{Fmt("column energy: draw at stage %ld exceeds internal liquid", s + 1)};
  auto tb = thermo::BubbleT(comps, fs.feeds[0].Z, spec.P);
  if (!tb.ok()) return thermo::Wrap("column energy: BubbleT init", tb.error());

  const Vec z = fallbackComposition(spec, fs.feeds);
  BubblePointState st = bubblePointStart(spec, tb->T, P, z);
  // These are references into `st`, so each bubblePointPass updates what the balances below read.
  Vec& T = st.T;
  Mat &K = st.K, &X = st.X, &Y = st.Y;
  Vec L = fp.L, V = fp.V;
  const Vec& SL = fp.SL;
  Mat f = colFeedContrib(fs.feeds, NT, nc);
  const long limit = spec.MaxIter == 0 ? 300 : spec.MaxIter;
  const double tol = spec.Tol == 0 ? 0.01 : spec.Tol;
  // Cumulative feed and draw flows down to each stage.
  Vec CF(NT), CW(NT);
  for (long s = 0; s < NT; ++s) {
    // Running totals let each stage use a balance over everything above it. A feed of 100 at index
    // 4 gives CF = 0 for indices 0 to 3 and 100 from there down.
    CF[s] = Fs[s] + (s > 0 ? CF[s - 1] : 0);
    CW[s] = Wd[s] + (s > 0 ? CW[s - 1] : 0);
  }
  auto cf = [&](long s) { return s < 0 ? 0.0 : CF[s]; };
  auto cw = [&](long s) { return s < 0 ? 0.0 : CW[s]; };

  bool converged = false;
  long iterations = 0;
  double Qc = 0;
  Vec hL(NT), hV(NT), Vn(NT);
  for (long k = 1; k <= limit; ++k) {
    if (deadline::Passed()) return ColumnStopped();
    iterations = k;
    const double dT = bubblePointPass(spec, L, V, SL, f, P, z, st);
    for (long s = 0; s < NT; ++s) {
      hL[s] = phaseEnthalpy(comps, X[s], T[s], P[s], "liquid").H;
      hV[s] = phaseEnthalpy(comps, Y[s], T[s], P[s], "vapor").H;
    }
    bool balanced = true;
    // The vapour leaving the top stage is reflux plus distillate, and it starts the recursion:
    // each stage's energy balance gives the vapour rising from the stage below.
    Vn[0] = (1 + R) * D;
    for (long s = 0; s < N && balanced; ++s) {
      double denom = hV[s + 1] - hL[s];
      // Liquid coming down from the stage above. At s = 0 this is the reflux, which enters with
      // the top stage's own liquid enthalpy: D = 10 and R = 2 give Vn[0] = 30 and liqIn = 20.
      double liqIn = Vn[s] + cf(s - 1) - D - cw(s - 1);
      double hAbove = s > 0 ? hL[s - 1] : hL[0];
      // The stage balance solved for the vapour from below. Liquid leaving downwards and liquid
      // drawn here both carry hL[s], so only draws above this stage are subtracted in the first
      // term.
      double v = ((cf(s) - D - cw(s - 1)) * hL[s] + Vn[s] * hV[s] - liqIn * hAbove - FH[s]) / denom;
      // One unusable stage discards the whole set of new flows. V and L then keep their values and
      // dV stays 0, so the temperature change alone decides convergence in that pass.
      if (std::fabs(denom) < 1e-6 || !std::isfinite(v) || v <= 0) balanced = false;
      Vn[s + 1] = v;
    }
    double dV = 0;
    if (balanced) {
      for (long s = 0; s < NT; ++s) {
        // Averaging old and new flows damps swings between passes: 40 and 50 give 45, so dV = 5/40
        // = 0.125. As dV measures the halved change, 0.001 means the balance itself moved by under
        // 0.2 %.
        double v = std::max(1e-4, 0.5 * V[s] + 0.5 * Vn[s]);
        if (V[s] > 0) dV = std::max(dV, std::fabs(v - V[s]) / V[s]);
        V[s] = v;
      }
      // With V[s + 1] = 120, CF = 100, D = 40 and CW = 10, the liquid leaving is 170. The last
      // stage has no vapour from below, so its liquid is fixed at B.
      for (long s = 0; s < N; ++s) L[s] = std::max(1e-4, V[s + 1] + CF[s] - D - CW[s]);
      L[N] = B;
    }
    if (dT < tol && dV < 0.001) {
      converged = true;
      // The condenser condenses the vapour leaving the top stage.
      Qc = spec.VaporDistillate ? 0 : V[0] * (hL[0] - hV[0]);
      break;
    }
  }
  if (limit < 1) iterations = 0;

  // V and L may have changed after the last pass computed X, so the compositions are brought into
  // line with them here; Y then follows from K and the normalised X.
  componentBalances(L, V, SL, K, f, D, X);
  normaliseStages(X, nullptr);
  for (long s = 0; s < NT; ++s) Y[s] = equilibriumVapour(K[s], X[s]);
  const Vec yD = Y[0], xB = X[N];
  // A vapour product leaves with the vapour's enthalpy.
  double hD = phaseEnthalpy(comps, yD, T[0], spec.P, spec.VaporDistillate ? "vapor" : "liquid").H;
  double hB = phaseEnthalpy(comps, xB, T[N], P[N], "liquid").H;
  double HF = colTotalFeedEnthalpy(comps, fs.feeds, {}, spec.P);
  double HW = 0;
  for (const ColumnSideDraw& d : draws) {
    if (d.Stage < 1 || d.Stage > N + 1) continue;
    long s = d.Stage - 1;
    HW += d.Flow * phaseEnthalpy(comps, X[s], T[s], P[s], "liquid").H;
  }
  ColumnResult res;
  auto dist = newOutletStream("distillate", comps, yD, T[0], spec.P, D,
                              spec.VaporDistillate ? PhaseState::Vapour : PhaseState::Liquid);
  if (!dist.ok()) return Error{dist.error()};
  auto bottoms = newOutletStream("bottoms", comps, xB, T[N], P[N], B, PhaseState::Liquid);
  if (!bottoms.ok()) return Error{bottoms.error()};
  res.Distillate = dist.value();
  res.Bottoms = bottoms.value();
  for (long s = 0; s < NT; ++s) res.Stages.push_back(TrayState{T[s], P[s], L[s], V[s], X[s], Y[s], K[s], 0});
  res.Converged = converged;
  res.Iterations = iterations;
  res.CondenserQ = Qc;
  // Closes the balance over the whole column. Heat removed at the top is negative, so with
  // products 100 above the feed and Qc = -500 the reboiler supplies 600. Qc is set only on the
  // converging pass and is 0 otherwise.
  res.ReboilerQ = D * hD + B * hB + HW - HF - Qc;
  res.Note = Fmt("Energy-balance (Wang-Henke) %ld iter", iterations) + (converged ? "" : " (non-converged)");
  colExtractSideDraws(res, spec);
  return res;
}

}  // namespace chem::unitops
