/*
 * Finds stage compositions, temperatures and the manipulated product rates together by damped
 * Newton steps. columnMESH turns each recovery specification into one entry of a list whose index
 * also numbers the residuals, the rate corrections and the border rows and columns. Each pass
 * rebuilds the flows from the current rates, evaluates K-values and residuals, solves for a
 * correction and searches along it for an acceptable trial state. Whatever state the loop ends in
 * is then evaluated once more and handed to assembleMESH, so a failed search still yields streams
 * and stages with the converged flag false.
 */
#include "chem/unitops/columns/mesh.h"

#include <cmath>

#include "chem/unitops/columns/kvalues.h"
#include "chem/unitops/columns/linalg.h"
#include "chem/unitops/columns/products.h"
#include "chem/unitops/columns/stage_model.h"
#include "chem/unitops/columns/stage_setup.h"

namespace chem::unitops {

using thermo::Fmt;
using thermo::PhaseState;
using thermo::Quote;

double bubbleGuess(const Components& comps, const Vec& z, double P) {
  return wilsonBubbleT(comps, z, 350, P, 30, 1e-9);
}

// Per unit of distillate at fixed reflux ratio, liquid rises by R and vapour by 1 + R, while the
// bottom liquid falls by one. With R = 2, one more unit of distillate means 2 more liquid, 3 more
// vapour and 1 less bottoms. dVeff[0] is 1 because only the distillate itself leaves the top stage
// as vapour, matching W[0] in columnMESH.
FlowSens colFlowSensD(long nt, double R) {
  FlowSens s{Vec(nt, R), Vec(nt, 1 + R), Vec(nt, 0.0), Vec(nt, 1 + R)};
  s.dLflow[nt - 1] = -1;
  s.dVeff[0] = 1;
  return s;
}

// A unit drawn at stage j is missing from the liquid of j and of all stages below, while the
// vapour is unchanged. At stage j the -1 in dLflow and the 1 in dLdraw cancel, since the total
// liquid leaving that stage stays the same.
FlowSens colFlowSensDraw(long nt, long stage) {
  FlowSens s{Vec(nt, 0.0), Vec(nt, 0.0), Vec(nt, 0.0), Vec(nt, 0.0)};
  long j = stageIndex(stage, nt);
  s.dLdraw[j] = 1;
  for (long k = j; k < nt; ++k) s.dLflow[k] = -1;
  return s;
}

ColumnOutcome assembleMESH(const ColumnSpec& spec, const Vec& Fc, const Vec& T, const Mat& X, double D, double Ftot,
                           double Qc, double Qr, const std::vector<ColumnSideDraw>& draws,
                           std::vector<TrayState> stages, bool converged, long iterations) {
  const long N = spec.N, NT = N + 1;
  const size_t nc = spec.Comps.size();
  double drawn = 0;
  for (const ColumnSideDraw& d : draws) drawn += d.Flow;
  const double B = Ftot - D - drawn;
  Vec dist(nc);
  bool clamped = false;
  double sum = 0;
  for (size_t i = 0; i < nc; ++i) {
    // The distillate takes what the feed leaves after bottoms and draws. With Fc = (10, 90), B =
    // 80 and bottoms fractions (0.15, 0.85) this gives (-2, 22), clamped to (0, 22).
    double di = Fc[i] - B * X[N][i];
    for (const ColumnSideDraw& d : draws) di -= d.Flow * X[stageIndex(d.Stage, NT)][i];
    if (di < 0) {
      di = 0;
      clamped = true;
    }
    sum += (dist[i] = di);
  }
  Vec xD(nc, 0.0);
  if (sum > 0) {
    for (size_t i = 0; i < nc; ++i) xD[i] = dist[i] / sum;
  } else {
    // With nothing left over, the top stage's vapour composition stands in, so the stream still
    // gets fractions.
    for (size_t i = 0; i < nc && i < stages[0].Y.size(); ++i) xD[i] = stages[0].Y[i];
  }
  // After clamping, the flow is the sum of the kept amounts: 22 in the example above, where D was
  // 20.
  double Dflow = sum > 0 && clamped ? sum : D;
  auto d = newOutletStream("distillate", spec.Comps, xD, T[0], spec.P, Dflow,
                           spec.VaporDistillate ? PhaseState::Vapour : PhaseState::Liquid);
  if (!d.ok()) return Error{d.error()};
  auto b = newOutletStream("bottoms", spec.Comps, X[N], T[N], spec.stageP(N), B, PhaseState::Liquid);
  if (!b.ok()) return Error{b.error()};
  ColumnResult res;
  res.Distillate = d.value();
  res.Bottoms = b.value();
  res.Stages = std::move(stages);
  res.CondenserQ = Qc;
  res.ReboilerQ = Qr;
  res.Converged = converged;
  res.Iterations = iterations;
  if (clamped) res.Note = "component balance: negative distillate clamped (loose convergence)";
  for (const ColumnSideDraw& dr : draws) {
    long s = stageIndex(dr.Stage, NT);
    auto st = thermo::New(Fmt("side-draw-%ld", dr.Stage), spec.Comps, X[s], T[s], spec.stageP(s), dr.Flow);
    // A draw stream that cannot be built is left out without failing the solve, so SideDrawStreams
    // can be shorter than draws.
    if (!st.ok()) continue;
    if (st.value()->Flash().ok()) st.value()->SetPhase(PhaseState::Liquid);
    res.SideDrawStreams.push_back(st.value());
  }
  // Replaces the clamping note when both apply.
  if (!converged) res.Note = "MESH did not converge";
  return res;
}

namespace {

// One recovery specification and the rate it manipulates.
struct Manip {
  bool isDraw = false;
  // Index into Rates::draws; read only when isDraw is true.
  size_t slot = 0;
  long stage = 0;  // stage index of a draw
  size_t comp = 0;
  // Wanted recovery as a fraction of feedAmt, so 0.95 asks for 95 % of the component's feed in the
  // product.
  double target = 0;
  double feedAmt = 0;
  FlowSens sens;
};

// The product rates of one state. They are copied whole for every trial step, so a rejected trial
// leaves the current rates untouched.
struct Rates {
  double D = 0;
  std::vector<ColumnSideDraw> draws;
};

}  // namespace

// Requires spec.SideDraws to be non-null. Bad specifications and a passed deadline return an
// error, whereas a singular system or an exhausted line search only ends the loop.
ColumnOutcome columnMESH(const ColumnSpec& spec) {
  for (const ColumnSideDraw& d : *spec.SideDraws)
    if (d.Phase == "vapor") return Error{"column mesh: vapor side draws are supported by the NR solver only (unset solver_model)"};
  const Components& comps = spec.Comps;
  const size_t nc = comps.size(), nv = nc + 1;
  const long N = spec.N, NT = N + 1;
  if (NT < 2 || nc == 0) return Error{"column MESH: N must be >= 1"};
  FeedSet fs = colMakeFeeds(spec, NT);
  const double Ftot = fs.F;
  Mat f = colFeedContrib(fs.feeds, NT, nc);
  Rates cur{0, *spec.SideDraws};
  auto feedAmount = [&](size_t c) {
    double a = 0;
    for (const colFeed& fd : fs.feeds)
      if (c < fd.Z.size()) a += fd.F * fd.Z[c];
    return a;
  };
  std::vector<Manip> specs;
  if (!spec.MeshSpecComp.empty()) {
    long c = compIndex(comps, spec.MeshSpecComp);
    if (c < 0) return Error{Fmt("column MESH: spec component %s not in feed", Quote(spec.MeshSpecComp).c_str())};
    double amt = feedAmount(size_t(c));
    // The recovery equation divides by this amount; the negated test also turns away NaN.
    if (!(amt > 0)) return Error{Fmt("column MESH: spec component %s absent from feed", Quote(spec.MeshSpecComp).c_str())};
    specs.push_back({false, 0, 0, size_t(c), spec.MeshSpecValue, amt, colFlowSensD(NT, spec.R)});
  }
  for (size_t k = 0; k < cur.draws.size(); ++k) {
    const ColumnSideDraw& d = cur.draws[k];
    // Draws without a recovery specification keep their given flow throughout.
    if (d.Spec.empty() || d.Spec == "flow") continue;
    if (d.Spec != "recovery") return Error{Fmt("column MESH: spec %s not supported (recovery only)", Quote(d.Spec).c_str())};
    long c = compIndex(comps, d.SpecComp);
    if (c < 0) return Error{Fmt("column MESH: draw spec component %s not in feed", Quote(d.SpecComp).c_str())};
    double amt = feedAmount(size_t(c));
    if (!(amt > 0)) return Error{Fmt("column MESH: draw spec component %s absent from feed", Quote(d.SpecComp).c_str())};
    // A draw stage outside the column is clamped into it, for its flows and
    // its recovery alike.
    specs.push_back({true, k, stageIndex(d.Stage, NT), size_t(c), d.SpecValue, amt, colFlowSensDraw(NT, d.Stage)});
  }
  if (specs.empty()) return Error{"column MESH: no recovery specs (set MeshSpecComp or a side-draw recovery spec)"};
  const size_t nm = specs.size();
  Vec P(NT);
  for (long s = 0; s < NT; ++s) P[s] = spec.stageP(s);
  Vec zbar(nc, 0.0);
  for (const colFeed& fd : fs.feeds)
    for (size_t i = 0; i < nc && i < fd.Z.size(); ++i) zbar[i] += fd.F * fd.Z[i] / Ftot;
  const double Tb = bubbleGuess(comps, zbar, spec.P);
  EndCompositions ends = wilsonEnds(comps, zbar, Tb - 20, P[0], Tb + 20, P[N]);
  const Vec &ytop = ends.top, &xbot = ends.bottom;
  double Ttop = bubbleGuess(comps, ytop, P[0]), Tbot = bubbleGuess(comps, xbot, P[N]);
  // Stage 0 is the top, so the starting temperatures must not fall from top to bottom.
  if (Ttop > Tbot) std::swap(Ttop, Tbot);
  Vec T;
  Mat X;
  linearProfiles(Ttop, Tbot, ytop, xbot, N, T, X);
  // A usable spec.D is only the starting value when the distillate has a recovery specification;
  // otherwise it stays the rate, unless the liquid check in the loop moves it. Without one the
  // start is half the feed, 50 for a feed of 100.
  cur.D = spec.D > 0 && spec.D < Ftot ? spec.D : Ftot / 2;
  const StageKModel km = StageKModel::from(spec.KModel, false);
  const long limit = spec.MaxIter != 0 ? spec.MaxIter : (km.kind == StageKModel::Eos ? 200 : 120);
  const double tol = spec.Tol == 0 ? 1e-8 : spec.Tol;

  auto flowsOf = [&](const Rates& r, FlowProfile& fp) {
    fp = colBuildFlowProfile(fs.feeds, r.draws, NT, r.D, spec.R, Ftot);
    // The floor of 1 keeps the scale usable as a divisor when the vapour flow is tiny.
    StageFlows fl{fp.L, fp.V, fp.SL, fp.V, std::max(fp.V[1], 1.0)};
    fl.W[0] = r.D;
    return fl;
  };
  auto liquidOk = [&](const FlowProfile& fp) {
    for (long s = 0; s < N; ++s)
      if (!(fp.L[s] > 0)) return false;
    return true;
  };
  // Recovery reached minus target for each specification. A draw of 10 at fraction 0.4 with a
  // component feed of 5 recovers 0.8, so a target of 0.9 gives -0.1. The distillate uses the
  // normalised vapour above stage 0.
  auto recoveries = [&](const Rates& r, const Mat& K, const Mat& Xs) {
    Vec q(nm);
    for (size_t m = 0; m < nm; ++m) {
      const Manip& sp = specs[m];
      if (sp.isDraw) {
        q[m] = r.draws[sp.slot].Flow * Xs[sp.stage][sp.comp] / sp.feedAmt - sp.target;
      } else {
        double sigma = 0;
        for (size_t i = 0; i < nc; ++i) sigma += K[0][i] * Xs[0][i];
        if (!(sigma > 0)) sigma = 1e-12;
        q[m] = r.D * K[0][sp.comp] * Xs[0][sp.comp] / sigma / sp.feedAmt - sp.target;
      }
    }
    return q;
  };
  auto maxAbs = [](const Vec& v) {
    double n = 0;
    for (double x : v) n = std::max(n, std::fabs(x));
    return n;
  };

  bool eosMode = false, specPhase = false, converged = false;
  long iterations = 0;
  Mat remembered(NT), K(NT), dK(NT);
  auto evalAll = [&](const Vec& Ts, const Mat& Xs, bool derivative, int iters, Mat& Kout, Mat* dKout) {
    for (long s = 0; s < NT; ++s) {
      // Only derivative evaluations hand over the persistent slot. Trial states work on a copy, so
      // a rejected trial cannot disturb the starting guess of later passes.
      Vec rem = remembered[s];
      StageK k = stageK(km, eosMode, comps, Xs[s], Ts[s], P[s], derivative ? &remembered[s] : &rem, iters, derivative);
      Kout[s] = std::move(k.K);
      if (dKout) (*dKout)[s] = std::move(k.dKdT);
    }
  };
  for (long k = 1; k <= limit; ++k) {
    if (deadline::Passed()) return ColumnStopped();
    iterations = k;
    FlowProfile fp;
    StageFlows fl = flowsOf(cur, fp);
    if (!liquidOk(fp)) {
      // Some stage would run dry at these rates, so the distillate moves halfway towards half the
      // feed, and the pass is used up. With a feed of 100, D goes 90, 70, 60.
      cur.D = (cur.D + Ftot / 2) / 2;
      continue;
    }
    evalAll(T, X, true, 4, K, &dK);
    Residuals r = stageResiduals(fl, K, X, f);
    Vec Q = recoveries(cur, K, X);
    const double stageNorm = r.norm, total = std::max(stageNorm, maxAbs(Q));
    // The else matters: an equation-of-state run first switches its K-values and needs another
    // pass below 0.01 with them before the recoveries join in. Since convergence requires
    // specPhase, it cannot be declared before that switch.
    if (km.kind == StageKModel::Eos && !eosMode && stageNorm < 0.01)
      eosMode = true;
    else if (!specPhase && stageNorm < 0.01)
      specPhase = true;
    if (specPhase && total < tol) {
      converged = true;
      break;
    }
    Blocks J = stageJacobian(fl, K, dK, X);
    Mat delta;
    Vec du(nm, 0.0);
    if (specPhase) {
      std::vector<Mat> E(NT, nrNewMat(nv, nm)), G(NT, nrNewMat(nm, nv));
      Mat H = nrNewMat(nm, nm);
      for (size_t m = 0; m < nm; ++m) {
        const Manip& sp = specs[m];
        const FlowSens& fsn = sp.sens;
        for (long s = 0; s < NT; ++s)
          for (size_t i = 0; i < nc; ++i) {
            // Change of component i's balance on stage s per unit of rate m: liquid and vapour
            // leaving the stage add to it, liquid from above and vapour from below subtract. Row
            // nc of E stays zero, because no flow derivative is entered there.
            double e = (fsn.dLflow[s] + fsn.dLdraw[s] + fsn.dVeff[s] * K[s][i]) * X[s][i];
            if (s > 0) e -= fsn.dLflow[s - 1] * X[s - 1][i];
            if (s < N) e -= fsn.dVflow[s + 1] * K[s + 1][i] * X[s + 1][i];
            E[s][i][m] = e / fl.Vscale;
          }
        if (sp.isDraw) {
          // The draw recovery is flow times fraction over feed, so its two derivatives are flow
          // over feed and fraction over feed.
          G[sp.stage][m][sp.comp] = cur.draws[sp.slot].Flow / sp.feedAmt;
          H[m][m] = X[sp.stage][sp.comp] / sp.feedAmt;
        } else {
          const size_t c = sp.comp;
          double sigma = 0, tau = 0;
          for (size_t i = 0; i < nc; ++i) {
            sigma += K[0][i] * X[0][i];
            tau += dK[0][i] * X[0][i];
          }
          if (!(sigma > 0)) sigma = 1e-12;
          double y = K[0][c] * X[0][c] / sigma, Dt = cur.D / sp.feedAmt;
          // Quotient rule for y = K x / sigma with K held fixed. For K = (2, 0.5), x = (0.5, 0.5)
          // and component 0, sigma is 1.25 and y is 0.8, giving slopes 0.32 and -0.32 before the
          // factor Dt. Column nc below is the temperature, which acts through dK.
          for (size_t i = 0; i < nc; ++i) G[0][m][i] = Dt * (-y * K[0][i] / sigma) + (i == c ? Dt * K[0][c] / sigma : 0);
          G[0][m][nc] = Dt * (dK[0][c] * X[0][c] * sigma - K[0][c] * X[0][c] * tau) / (sigma * sigma);
          H[m][m] = y / sp.feedAmt;
        }
      }
      auto sol = nrBorderedTDMA(J.A, J.B, J.C, E, G, H, r.blocks, Q, nv, NT, nm);
      if (!sol.ok()) break;
      delta = std::move(sol.value().X);
      du = std::move(sol.value().u);
    } else {
      auto sol = nrBlockTDMA(J.A, J.B, J.C, r.blocks, nv, NT);
      if (!sol.ok()) break;
      delta = std::move(sol).value();
    }
    dampTemperatures(delta);
    for (size_t m = 0; m < nm; ++m) {
      double base = specs[m].isDraw ? cur.draws[specs[m].slot].Flow : cur.D;
      // A rate may change by at most 40 % of its value, or by 0.4 when it is below 1. At a rate of
      // 50, a correction of -30 is cut to -20.
      double lim = 0.4 * std::max(base, 1.0);
      if (std::fabs(du[m]) > lim) du[m] = std::copysign(lim, du[m]);
    }
    // Until the recoveries are active, du is zero and their residuals must not influence the step
    // choice.
    const double ref = specPhase ? total : stageNorm;
    bool accepted = false;
    double lambda = 1;
    // Halves the step from 1 down to 1/512. An infeasible trial moves on to the next halving
    // without any K-value evaluation.
    for (int trial = 0; trial < 10 && !accepted; ++trial, lambda *= 0.5) {
      Rates tr = cur;
      bool feasible = true;
      for (size_t m = 0; m < nm; ++m) {
        if (specs[m].isDraw) {
          double& fl2 = tr.draws[specs[m].slot].Flow;
          fl2 -= lambda * du[m];
          if (!(fl2 > 0)) feasible = false;
        } else {
          tr.D -= lambda * du[m];
        }
      }
      if (!(tr.D > 0) || !(tr.D < Ftot)) feasible = false;
      if (!feasible) continue;
      Vec Tt;
      Mat Xt, Kt(NT);
      trialState(delta, lambda, T, X, Tt, Xt);
      FlowProfile tfp;
      StageFlows tfl = flowsOf(tr, tfp);
      if (!liquidOk(tfp)) continue;
      evalAll(Tt, Xt, false, 2, Kt, nullptr);
      double norm = stageResiduals(tfl, Kt, Xt, f).norm;
      if (specPhase) norm = std::max(norm, maxAbs(recoveries(tr, Kt, Xt)));
      // A rise of up to 10 % is tolerated, and the last trial is taken whatever its residual. Only
      // when the tenth is infeasible too is nothing accepted, which ends the solve.
      if (norm <= 1.1 * ref || trial == 9) {
        accepted = true;
        T = std::move(Tt);
        X = std::move(Xt);
        cur = std::move(tr);
      }
    }
    if (!accepted) break;
  }
  if (limit < 1) iterations = 0;

  FlowProfile fp = colBuildFlowProfile(fs.feeds, cur.draws, NT, cur.D, spec.R, Ftot);
  // The stored K-values may belong to the state before the last step, so they are evaluated again
  // for the final T and X.
  evalAll(T, X, false, 2, K, nullptr);
  std::vector<TrayState> stages;
  for (long s = 0; s < NT; ++s) {
    stages.push_back(TrayState{T[s], P[s], fp.L[s], fp.V[s], X[s], equilibriumVapour(K[s], X[s]), K[s], 0});
  }
  double drawn = 0;
  for (const ColumnSideDraw& d : cur.draws) drawn += d.Flow;
  const double B = Ftot - cur.D - drawn;
  auto flashes = colFlashFeeds(comps, fs.feeds, spec.P);
  // Needs the finished stages for the draws' enthalpy, so it must come before they are moved into
  // the result.
  Duties q = endDuties(comps, stages[0].Y, T[0], X[N], T[N], spec.P, fp.V[0], cur.D, B,
                       colTotalFeedEnthalpy(comps, fs.feeds, flashes, spec.P), spec.VaporDistillate,
                       drawEnthalpyFlow(comps, cur.draws, stages));
  // Total feed of each component, summed over the stages it enters, as the basis of the product
  // balance.
  Vec Fc(nc, 0.0);
  for (long s = 0; s < NT; ++s)
    for (size_t i = 0; i < nc; ++i) Fc[i] += f[s][i];
  return assembleMESH(spec, Fc, T, X, cur.D, Ftot, q.Qc, q.Qr, cur.draws, std::move(stages), converged, iterations);
}

}  // namespace chem::unitops
