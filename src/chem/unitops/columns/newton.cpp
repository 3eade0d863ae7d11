/*
 * Solves a column with given distillate and side-draw rates by damped Newton steps on stage
 * compositions and temperatures. Flows and feed contributions are computed and checked once,
 * because they do not change during the iteration. Each pass evaluates K-values, forms residuals
 * and Jacobian, solves the block-tridiagonal system and shortens the step until the residual is
 * acceptable. After the loop, K-values are refreshed, and streams, stage records and duties are
 * built from the last state, converged or not.
 */
#include "chem/unitops/columns/newton.h"

#include <cmath>
#include <limits>

#include "chem/thermo/saturation.h"
#include "chem/unitops/columns/kvalues.h"
#include "chem/unitops/columns/linalg.h"
#include "chem/unitops/columns/products.h"
#include "chem/unitops/columns/stage_model.h"
#include "chem/unitops/columns/stage_setup.h"

namespace chem::unitops {

using thermo::Fmt;
using thermo::PhaseState;

// Lists components above 2 % of z whose critical temperature is positive and below T; one with Tc
// = 190 at T = 350 is named at 5 % but not at 1 %. With no such component the text blames the
// specification. Both texts begin with a dash because they are appended to a note.
std::string colFailureHint(const Components& comps, const Vec& z, double T) {
  std::string ids;
  for (size_t i = 0; i < comps.size(); ++i) {
    if (i < z.size() && z[i] > 0.02 && comps[i].Tc > 0 && T > comps[i].Tc) {
      if (!ids.empty()) ids += ' ';
      ids += comps[i].ID;
    }
  }
  if (!ids.empty())
    return Fmt(" — feed contains light/non-condensable component(s) [%s] supercritical at the operating temperature "
               "(≈%.0f K); an equilibrium-stage total-condenser column cannot condense them. Use a partial condenser, "
               "or pre-flash / remove the light ends.",
               ids.c_str(), T);
  return " — residual did not settle; the specification may be infeasible (reflux below the minimum, or distillate "
         "rate outside the feasible split). Raise R, adjust D, or add stages.";
}

ColumnOutcome columnNR(const ColumnSpec& spec) {
  const Components& comps = spec.Comps;
  const size_t nc = comps.size();
  const long N = spec.N, NT = N + 1;
  if (N < 1 || nc == 0) return Error{Fmt("column NR: N must be >= 1 (got %ld)", N)};
  const auto& draws = *spec.SideDraws;

  FeedSet fs = colMakeFeeds(spec, NT);
  double drawn = 0;
  for (const ColumnSideDraw& d : draws) drawn += d.Flow;
  const double D = spec.D, B = fs.F - D - drawn;
  // Written as a negation so that a NaN rate is refused as well.
  if (!(B > 0)) return Error{Fmt("column NR: D=%.4g + side draws=%.4g ≥ total feed F=%.4g", D, drawn, fs.F)};
  auto flashes = colFlashFeeds(comps, fs.feeds, spec.P);
  FlowProfile fp = colBuildFlowProfile(fs.feeds, draws, NT, D, spec.R, fs.F);
  Mat f = colFeedContrib(fs.feeds, NT, nc);
  for (long s = 0; s < N; ++s)
    if (!(fp.L[s] > 0))
      return Error{Fmt("column NR: side draw at stage %ld exceeds internal liquid (Lflow=%.4g)", s + 1, fp.L[s])};
  if (!(fp.L[N] > 0)) return Error{Fmt("column NR: side draws + distillate exceed the feed (bottoms B=%.4g)", fp.L[N])};

  StageFlows fl{fp.L, fp.V, fp.SL, Vec(NT), std::max(fp.V[1], 1.0)};
  // On the top stage only the distillate, not the full vapour flow, leaves with the vapour
  // composition; vapour side draws are added on every stage.
  for (long s = 0; s < NT; ++s) fl.W[s] = (s == 0 ? D : fp.V[s]) + fp.SV[s];
  Vec P(NT);
  for (long s = 0; s < NT; ++s) P[s] = spec.stageP(s);

  double sumF = 0;
  for (const colFeed& fd : fs.feeds) sumF += fd.F;
  Vec zbar(nc, 0.0);
  // Weights the feed compositions by flow. When the flows do not sum to a positive value the first
  // feed's composition is used, sized to nc.
  if (sumF > 0) {
    for (const colFeed& fd : fs.feeds)
      for (size_t j = 0; j < nc && j < fd.Z.size(); ++j) zbar[j] += fd.F / sumF * fd.Z[j];
  } else {
    zbar = fs.feeds[0].Z;
    zbar.resize(nc, 0.0);
  }
  auto tb = thermo::BubbleT(comps, zbar, spec.P);
  if (!tb.ok()) return thermo::Wrap("column NR: BubbleT init", tb.error());
  double Tfmax = 0;
  for (const colFeed& fd : fs.feeds) Tfmax = std::max(Tfmax, fd.T);
  double T0 = tb->T;
  // Keeps the starting temperature within 20 K of the hottest feed, provided that feed is above
  // 200 K. With a hottest feed of 350 K, a bubble point of 400 K becomes 370 K, while 365 K stays.
  if (Tfmax > 200 && tb->T > Tfmax + 20) T0 = Tfmax + 20;

  EndCompositions ends = wilsonEnds(comps, zbar, T0 - 20, P[0], T0 + 20, P[N]);
  const Vec &xtop = ends.top, &xbot = ends.bottom;
  auto bt = thermo::BubbleT(comps, xtop, spec.P);
  auto bb = thermo::BubbleT(comps, xbot, spec.P);
  // A failed bubble point at either end is not an error; that end falls back to T0 minus or plus
  // 20 K.
  double Ttop = bt.ok() ? bt->T : T0 - 20, Tbot = bb.ok() ? bb->T : T0 + 20;
  if (Ttop > Tbot) std::swap(Ttop, Tbot);
  Vec T;
  Mat X;
  linearProfiles(Ttop, Tbot, xtop, xbot, N, T, X);

  const StageKModel km = StageKModel::from(spec.KModel, true);
  const long limit = spec.MaxIter != 0 ? spec.MaxIter : (km.compositionDependent() ? 120 : 60);
  const double tol = spec.Tol == 0 ? 1e-8 : spec.Tol;

  bool modelMode = false, converged = false;
  long iterations = 0;
  double prevNorm = std::numeric_limits<double>::infinity();
  Mat remembered(NT), K(NT), dK(NT);
  auto evalAll = [&](const Vec& Ts, const Mat& Xs, bool derivative, int iters, Mat& Kout, Mat* dKout) {
    for (long s = 0; s < NT; ++s) {
      // Trial evaluations use a copy of the remembered values, so only full passes carry them
      // forward.
      Vec rem = remembered[s];
      StageK k = stageK(km, modelMode, comps, Xs[s], Ts[s], P[s], derivative ? &remembered[s] : &rem, iters,
                        derivative);
      // Applied after the model in every evaluation, so residuals, Jacobian and trial steps all
      // see the same fixed K-values.
      applyKFixedStage(k, comps, spec.KOverride);
      Kout[s] = std::move(k.K);
      if (dKout) (*dKout)[s] = std::move(k.dKdT);
    }
  };
  for (long k = 1; k <= limit; ++k) {
    if (deadline::Passed()) return ColumnStopped();
    iterations = k;
    // Switches once the previous residual is small, or in the second half of the allowed passes:
    // with a limit of 120, at pass 61 at the latest. The forced switch matters because convergence
    // is refused while modelMode is off. It is never switched back.
    if (km.compositionDependent() && !modelMode && (prevNorm < 0.01 || k > limit / 2)) modelMode = true;
    evalAll(T, X, true, 4, K, &dK);
    Residuals r = stageResiduals(fl, K, X, f);
    prevNorm = r.norm;
    if (r.norm < tol && (!km.compositionDependent() || modelMode)) {
      converged = true;
      break;
    }
    Blocks J = stageJacobian(fl, K, dK, X);
    auto delta = nrBlockTDMA(J.A, J.B, J.C, r.blocks, nc + 1, NT);
    // A singular block ends the iteration but not the call; the last state is reported as
    // non-converged.
    if (!delta.ok()) break;
    Mat dx = std::move(delta).value();
    dampTemperatures(dx);
    Vec Tt;
    Mat Xt, Kt(NT);
    double lambda = 1;
    for (int trial = 0; trial < 8; ++trial, lambda *= 0.5) {
      trialState(dx, lambda, T, X, Tt, Xt);
      evalAll(Tt, Xt, false, 2, Kt, nullptr);
      // Accepts a rise of up to 10 %. The eighth trial, at 1/128 of the step, is taken regardless,
      // so every pass moves the state.
      if (stageResiduals(fl, Kt, Xt, f).norm <= 1.1 * r.norm || trial == 7) break;
    }
    T = std::move(Tt);
    X = std::move(Xt);
  }
  if (limit < 1) iterations = 0;

  evalAll(T, X, false, 5, K, nullptr);
  Mat Y(NT);
  for (long s = 0; s < NT; ++s) Y[s] = equilibriumVapour(K[s], X[s]);
  Vec yD = Y[0];
  ColumnResult res;
  // The product streams are made before the Murphree correction, so they keep the equilibrium
  // composition. The corrected vapour goes into the stage records and the duty calculation only.
  auto dist = newOutletStream("distillate", comps, yD, T[0], spec.P, D, PhaseState::Liquid);
  if (!dist.ok()) return Error{dist.error()};
  auto bot = newOutletStream("bottoms", comps, X[N], T[N], spec.P, B, PhaseState::Liquid);
  if (!bot.ok()) return Error{bot.error()};
  res.Distillate = dist.value();
  res.Bottoms = bot.value();
  if (spec.Murphree > 0) {
    colApplyMurphree(Y, K, X, spec.Murphree, nc, NT);
    yD = Y[0];
  }
  for (long s = 0; s < NT; ++s) res.Stages.push_back(TrayState{T[s], P[s], fp.L[s], fp.V[s], X[s], Y[s], K[s], 0});
  // The side draws carry their enthalpy out of the column too, so the
  // reboiler duty closes the balance over every product.
  Duties q = endDuties(comps, yD, T[0], X[N], T[N], spec.P, fp.V[0], D, B,
                       colTotalFeedEnthalpy(comps, fs.feeds, flashes, spec.P), spec.VaporDistillate,
                       drawEnthalpyFlow(comps, draws, res.Stages));
  res.CondenserQ = q.Qc;
  res.ReboilerQ = q.Qr;
  // The distillate was created as liquid and is marked vapour only if its flash succeeds.
  if (spec.VaporDistillate && res.Distillate->Flash().ok()) res.Distillate->SetPhase(PhaseState::Vapour);
  res.Converged = converged;
  res.Iterations = iterations;
  res.Note = Fmt("NR %ld iter", iterations);
  // The hint judges components at the starting temperature T0, not at the temperatures the failed
  // solve reached.
  if (!converged) res.Note += " (non-converged)" + colFailureHint(comps, zbar, T0);
  colExtractSideDraw(res, spec);
  colExtractSideDraws(res, spec);
  return res;
}

}  // namespace chem::unitops
